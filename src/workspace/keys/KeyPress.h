#pragma once

#include "board/KeyId.h"

#include <QString>

// One key-down or key-repeat event, as the router sees it: the logical key, the text it types and
// the modifiers held (either key of a pair counts).
struct KeyPress
{
    KeyId key = 0;
    QString text{};
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
    bool repeat = false;

    bool anyModifier() const { return control || shift || alt || meta; }
};
