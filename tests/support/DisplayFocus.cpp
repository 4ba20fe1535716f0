#include "support/DisplayFocus.h"

#include <QGuiApplication>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

void focusAsWindowManager(QWindow *window)
{
#if QT_CONFIG(xcb)
    // The offscreen platform answers as an X11 application too, but without a display.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *display = x11 ? x11->connection() : nullptr) {
        xcb_set_input_focus(display,
                            XCB_INPUT_FOCUS_PARENT,
                            static_cast<xcb_window_t>(window->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(display);
        return;
    }
#endif
    window->requestActivate();
}
