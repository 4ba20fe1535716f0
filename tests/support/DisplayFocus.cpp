#include "support/DisplayFocus.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

#if QT_CONFIG(xcb)
// A property whose only purpose is its change notice: the notice carries the display's time, the
// toolkit takes it as its own, and its later focus requests are then no older than this change.
xcb_atom_t timeProperty(xcb_connection_t *display)
{
    static const char kName[] = "_KAVRIN_TEST_DISPLAY_TIME";
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(display, 0, static_cast<uint16_t>(std::strlen(kName)), kName);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(display, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
#endif

// Sets the display's focus on `window` now, whatever time the toolkit last saw.
void focusAtDisplayTime(QWindow *window)
{
#if QT_CONFIG(xcb)
    // The offscreen platform answers as an X11 application too, but without a display.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *display = x11 ? x11->connection() : nullptr) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        xcb_set_input_focus(display, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        // Set "now", the focus change is newer than any time the toolkit has seen; without the
        // notice that follows, the display would ignore the toolkit's next request (a dialog
        // that opens asks for the focus) as older than this change.
        if (const xcb_atom_t property = timeProperty(display);
            property != xcb_atom_t{XCB_ATOM_NONE})
            xcb_change_property(
                display, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(display);
        return;
    }
#endif
    window->requestActivate();
}

} // namespace

bool activateAsWindowManager(QWindow *window)
{
    if (window->isActive())
        return true;
    window->requestActivate();
    if (QTest::qWaitFor([window] { return window->isActive(); }, 1000))
        return true;
    focusAtDisplayTime(window);
    return QTest::qWaitFor([window] { return window->isActive(); }, 4000);
}
