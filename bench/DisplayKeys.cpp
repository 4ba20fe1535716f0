/*
 * Holds its own connection to the X server and sends key events through the XTest extension;
 * click() needs a connection that ready() has confirmed.
 */
#include "DisplayKeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

struct DisplayKeys::Display
{
    ::Display *x = nullptr;
};

DisplayKeys::DisplayKeys()
    : m_display(std::make_unique<Display>())
{
    m_display->x = XOpenDisplay(nullptr);
}

DisplayKeys::~DisplayKeys()
{
    if (m_display->x)
        XCloseDisplay(m_display->x);
}

bool DisplayKeys::ready() const
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    return m_display->x && XTestQueryExtension(m_display->x, &event, &error, &major, &minor);
}

void DisplayKeys::click(const char *key)
{
    // The keycode depends on the server's current keyboard mapping, so it is looked up at each
    // click.
    const KeyCode code = XKeysymToKeycode(m_display->x, XStringToKeysym(key));
    XTestFakeKeyEvent(m_display->x, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display->x, code, False, CurrentTime);
    // Xlib buffers requests; without the flush the key could stay in this process.
    XFlush(m_display->x);
}
