#pragma once

#include "workspace/keys/KeyPress.h"

#include <optional>

class QKeyEvent;

// The logical key of a Qt key event, or nothing for keys we do not name (a lone modifier, say).
std::optional<KeyId> keyIdOf(const QKeyEvent &event);
// The event as the router sees it.
std::optional<KeyPress> keyPressOf(const QKeyEvent &event);
