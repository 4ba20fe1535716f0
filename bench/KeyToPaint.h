#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <set>
#include <vector>

// Key-to-paint in the window as an analyst meets it: a key is queued to the window as the system
// queues one, behind whatever the event loop has to do, and counts until every watched widget has
// painted after the key was handled. Apart from that whole time, the program's own work for the
// press is timed: the key's handling and the watched widgets' paints, without the waits between.
class KeyToPaint : public QObject
{
public:
    struct Press
    {
        double total = 0; // ms from the key queued until the last watched paint was done
        double work = 0;  // ms of handling the key and painting the watched widgets
    };

    KeyToPaint(QWindow *window, std::vector<QWidget *> watched)
        : m_window(window)
        , m_watched(watched.begin(), watched.end())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyToPaint() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Queues a press and release of `key` (its `text`) to the window.
    void press(Qt::Key key, const QString &text)
    {
        m_handled = false;
        m_painted.clear();
        m_current = {};
        m_clock.start();
        m_waiting = true;
        QCoreApplication::postEvent(m_window, new QKeyEvent(QEvent::KeyPress, key, {}, text));
        QCoreApplication::postEvent(m_window, new QKeyEvent(QEvent::KeyRelease, key, {}, text));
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

    QWindow *m_window;
    std::set<QWidget *> m_watched;
    std::set<QWidget *> m_painted;
    QElapsedTimer m_clock;
    Press m_current;
    bool m_handled = false;
    bool m_waiting = false;
    bool m_inside = false;
    std::vector<Press> m_presses;
};
