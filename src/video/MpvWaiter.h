#pragma once

#include <QObject>

// One awaited answer of libmpv. It fires at most once, and it lives in the awaiting coroutine:
// if that coroutine goes away, so does the waiter, and a delivery still queued for it is dropped.
// (Awaiting a signal of the long-lived player instead would let two answers in one batch resume a
// waiter that no longer exists.)
class MpvWaiter : public QObject
{
    Q_OBJECT
public:
    void finish(int error)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_error = error;
        emit done(error);
    }

    // An answer can come before anyone awaits it (a restart before the seek's own reply).
    bool finished() const { return m_finished; }
    int error() const { return m_error; }

signals:
    void done(int error);

private:
    bool m_finished = false;
    int m_error = 0;
};
