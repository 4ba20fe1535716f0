#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <set>
#include <vector>

// Key-to-paint in the window as an analyst meets it: from a key sent (by `press`'s sender, through
// the display server as a keyboard's keys come) until every watched widget has painted after the
// key was handled, whatever the event loop had to do meanwhile. Apart from that whole time, the
// program's own work for the press is timed: the key's handling and the watched widgets' paints,
// without the waits between.
class KeyToPaint : public QObject
{
public:
    struct Press
    {
        double arrived = 0; // ms from the key sent until the program had it
        double total = 0;   // ms from the key sent until the last watched paint was done
        double work = 0;    // ms of handling the key and painting the watched widgets
    };

    explicit KeyToPaint(std::vector<QWidget *> watched)
        : m_watched(watched.begin(), watched.end())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyToPaint() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Times the key that `send` presses, from when it was sent.
    template<typename Send>
    void press(Send send)
    {
        m_handled = false;
        m_painted.clear();
        m_current = {};
        m_waiting = true;
        send();
        m_clock.start();
    }
    bool waiting() const { return m_waiting; }
    const std::vector<Press> &presses() const { return m_presses; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!m_waiting || m_inside)
            return false;
        if (event->type() == QEvent::KeyPress && object->isWidgetType() && !m_handled) {
            m_handled = true;
            m_current.arrived = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
            // Delivered here, as it would be (to a parent when not taken), so that its handling
            // is timed; the delivery that brought it here then ends.
            timed([&] { QCoreApplication::sendEvent(object, event); });
            return true;
        }
        auto *widget = qobject_cast<QWidget *>(object);
        if (event->type() != QEvent::Paint || !m_handled || !m_watched.contains(widget)
            || m_painted.contains(widget))
            return false;
        timed([&] { QCoreApplication::sendEvent(widget, event); });
        m_painted.insert(widget);
        if (m_painted.size() == m_watched.size()) {
            m_current.total = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
            m_presses.push_back(m_current);
            m_waiting = false;
        }
        return true;
    }

private:
    template<typename Step>
    void timed(Step step)
    {
        m_inside = true;
        const qint64 from = m_clock.nsecsElapsed();
        step();
        m_current.work += static_cast<double>(m_clock.nsecsElapsed() - from) / 1e6;
        m_inside = false;
    }

    std::set<QWidget *> m_watched;
    std::set<QWidget *> m_painted;
    QElapsedTimer m_clock;
    Press m_current;
    bool m_handled = false;
    bool m_waiting = false;
    bool m_inside = false;
    std::vector<Press> m_presses;
};
