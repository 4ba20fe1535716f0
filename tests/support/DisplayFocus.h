#pragma once

class QWindow;

// Makes `window` the active one, as a window manager would, and says whether it is. The test
// display runs no window manager. The toolkit's own request carries the time of the last input
// event it saw; after a dialog is unmapped the display's last focus change can be newer than
// that, and the display then ignores the request. Only then is the display's focus set here
// directly, at the display's own time.
bool activateAsWindowManager(QWindow *window);
