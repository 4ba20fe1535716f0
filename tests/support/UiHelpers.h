#pragma once

#include <QApplication>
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
                poll->deleteLater();
                act(widget);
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
