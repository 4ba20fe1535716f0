#pragma once

#include "app/Micros.h"
#include "board/ButtonDef.h"

#include <optional>

// What the register needs to know of a board button, frozen when the register is built.
struct ButtonSummary
{
    QString id;
    QString name;
    ButtonKind kind = ButtonKind::category;
    CaptureMode mode = CaptureMode::automatic;
    Micros preRoll{0};
    Micros postRoll{0};
    std::optional<QString> exclusionGroup; // trimmed; never blank
    bool autoAdd = false;

    static ButtonSummary of(const ButtonDef &button);
};
