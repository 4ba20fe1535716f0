#pragma once

class QWindow;

// Gives a window the display's keyboard focus as a window manager does: at once, not with the
// time of the toolkit's last input event. The test display runs no window manager, and the
// toolkit's own request carries that last event's time; after a dialog is unmapped the display's
// last focus change is newer than that, so the display ignores the request and no window holds
// the keys.
void focusAsWindowManager(QWindow *window);
