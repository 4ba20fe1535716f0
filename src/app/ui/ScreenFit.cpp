#include "app/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// A title bar and the borders of a desktop's window frame.
constexpr QSize kFrame(16, 48);

// The room a window has on the screen it opens on, its frame taken off.
QSize roomOnScreen(const QWidget *window)
{
    const QWidget *shown = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = shown->screen() ? shown->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {1024, 600};
    return screen->availableGeometry().size() - kFrame;
}
} // namespace

void resizeWithinScreen(QWidget *window, QSize wanted)
{
    window->resize(wanted.boundedTo(roomOnScreen(window)));
}
