#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the top-level widget with this object name as soon as it is shown; for modal
// dialogs, whose exec() does not return until they close.
inline void whenShown(const QString &objectName, std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, objectName, act] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == objectName && widget->isVisible()) {
                poll->stop();
                act(widget);
                // Only now: a wait inside `act` deletes what is marked for deletion, and this
                // function is the timer's own.
                poll->deleteLater();
                return;
            }
        }
    });
    poll->start();
}

// The same for a window of a kind rather than a name (a file dialog the toolkit makes).
template<class T>
void whenShownWidget(std::function<void(T *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<T *>(widget); found && found->isVisible()) {
                poll->stop();
                act(found);
                poll->deleteLater();
                return;
            }
        }
    });
    poll->start();
}

template<class T = QWidget>
T *child(QWidget *parent, const QString &objectName)
{
    return parent->findChild<T *>(objectName);
}

// A left-button drag from one point to another in `steps` moves, sent straight to the widget
// (QTest's moves do not carry the held button). The pointer's path is fixed on the screen, so a
// widget that moves under it (a divider) sees what a real mouse would give it.
inline void dragMouse(QWidget *widget, QPointF from, QPointF to, int steps = 4)
{
    const QPointF globalFrom = widget->mapToGlobal(from);
    auto send = [widget](QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
        QMouseEvent event(
            type, widget->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, globalFrom, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, globalFrom + (to - from) * i / steps, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, globalFrom + (to - from), Qt::NoButton);
}

// Counts the paints a widget receives from now on.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
