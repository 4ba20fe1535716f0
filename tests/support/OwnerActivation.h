#pragma once

#include <QApplication>
#include <QEvent>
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
            const QWidget *active = QApplication::activeWindow();
            // The window asks to be active, as the other window tests' fixtures do; no widget is
            // given the keyboard: a click still decides where keys go.
            if (owner->isVisible() && owner->windowHandle() && (!active || !active->isVisible()))
                owner->windowHandle()->requestActivate();
        });
        return false;
    }
};
