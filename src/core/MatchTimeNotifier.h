#pragma once

#include "app/Micros.h"

#include <QObject>

// The published match time, followed by the clock display and the timeline without a full
// rebuild of the workspace.
class MatchTimeNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Micros value() const { return m_value; }
    void publish(Micros value)
    {
        m_value = value;
        emit changed(value);
    }

signals:
    void changed(Micros value);

private:
    Micros m_value{0};
};
