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
        emit done(error);
    }

signals:
    void done(int error);

private:
    bool m_finished = false;
};
