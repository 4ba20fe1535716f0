#pragma once

#include <QSize>

class QWidget;

// Sizes a window to `wanted` within the screen it opens on, room left for its frame: on a laptop
// of 1024x600 every button of a dialog stays on the screen, and the parts that can shrink (lists,
// scroll areas) take the loss.
void resizeWithinScreen(QWidget *window, QSize wanted);
