/*
 * Swallows wheel events for a control without the keyboard focus; ignoring the event first lets Qt
 * offer it to the parent widget.
 */
#include "workspace/ui/boardeditor/WheelGuard.h"

#include <QEvent>
#include <QWidget>

void WheelGuard::protect(QWidget *control)
{
    // StrongFocus takes in clicks and Tab but not the wheel, which could otherwise focus the
    // control and open the filter.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelGuard(control));
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && !static_cast<QWidget *>(watched)->hasFocus()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
