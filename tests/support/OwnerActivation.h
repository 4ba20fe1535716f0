#pragma once

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// The test display runs no window manager. A real one, and Windows itself, makes a dialog's owner
// the active window again once the dialog is gone; without that no window is active after a
// dialog, and no click gives the keys back. This stands in for that one duty of theirs, and only
// when nothing else is active.
class OwnerActivation : public QObject
{
public:
    OwnerActivation() { QApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(object);
        if (event->type() != QEvent::Hide || !window || !window->isWindow()
            || !window->parentWidget())
            return false;
        QWidget *owner = window->parentWidget()->window();
        QTimer::singleShot(0, owner, [owner] {
            // The display's focus, not the widgets' active window: the latter can still name the
            // owner while the display has given the focus to nothing.
            const QWindow *focused = QGuiApplication::focusWindow();
            // The window asks to be active, as the other window tests' fixtures do; no widget is
            // given the keyboard: a click still decides where keys go.
            if (owner->isVisible() && owner->windowHandle() && (!focused || !focused->isVisible()))
                owner->windowHandle()->requestActivate();
        });
        return false;
    }
};
