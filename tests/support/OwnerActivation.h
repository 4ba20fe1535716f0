#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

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
            if (owner->isVisible() && (!active || !active->isVisible()))
                owner->activateWindow();
        });
        return false;
    }
};
