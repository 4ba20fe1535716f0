#pragma once

#include "board/BoardEnums.h"
#include "board/KeyId.h"

#include <QRectF>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

using Argb = std::uint32_t; // 0xAARRGGBB

// One button of a coding board: a TAG that cuts clips or an LBL that labels them.
struct ButtonDef
{
    QString id{};
    QString name{};
    // A label's group in an edit list from another tool ("Player", "Zone"): two labels of one text
    // in two groups stay two. Empty for most buttons.
    QString group{};
    ButtonKind kind = ButtonKind::category;
    CaptureMode mode = CaptureMode::automatic;
    std::chrono::milliseconds preMs{5000};
    std::chrono::milliseconds postMs{3000};
    // Kept exactly as typed; the register trims it.
    std::optional<QString> exclusionGroup{};
    bool autoAdd = false;
    std::optional<KeyId> key{};
    QRectF bounds{}; // board units on the 960 x 540 canvas
    Argb color = 0xFFFFFFFF;
    ButtonShape shape = ButtonShape::rect;
    FontPreset font = FontPreset::medium;

    bool operator==(const ButtonDef &) const = default;
};
