#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

namespace SignalWithinDetail {

// One wait, shared by the coroutine and the two ways it can end.
struct Wait
{
    std::coroutine_handle<> waiting;
    bool settled = false;
    bool came = false;
    QMetaObject::Connection connection;
    QTimer timer;

    void settle(bool signalCame)
    {
        if (settled)
            return;
        settled = true;
        came = signalCame;
        QObject::disconnect(connection);
        timer.stop();
        waiting.resume();
    }
};

template<class Sender, class Signal>
struct Awaiter
{
    QPointer<Sender> sender;
    Signal signal;
    std::chrono::milliseconds timeout;
    std::shared_ptr<Wait> wait;

    bool await_ready() const noexcept { return sender.isNull(); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        wait->waiting = waiting;
        const std::weak_ptr<Wait> weak = wait;
        wait->connection = QObject::connect(
            sender.data(),
            signal,
            sender.data(),
            [weak](auto &&...) {
                if (const std::shared_ptr<Wait> live = weak.lock())
                    live->settle(true);
            },
            Qt::QueuedConnection);
        // The timer belongs to the wait: it cannot fire once the wait is gone.
        Wait *owner = wait.get();
        QObject::connect(&wait->timer, &QTimer::timeout, [owner] { owner->settle(false); });
        wait->timer.setSingleShot(true);
        wait->timer.start(timeout);
    }
    bool await_resume() const noexcept { return wait->came; }
};

} // namespace SignalWithinDetail

// Waits for `signal` from `sender` for at most `timeout`; resumes with true when the signal came,
// false when the time ran out or the sender went. Awaited as `const bool came = co_await ...;`:
// GCC 12 miscompiles a co_await inside an if's condition (the awaiting frame is freed under it).
//
// A signal reaches the waiter queued, so it may already be on its way when the time runs out.
// qCoro's own timed wait then delivers it into a wait that has ended and been freed (a crash
// under load); here whichever comes second finds the wait settled.
template<class Sender, class Signal>
auto signalWithin(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
{
    return SignalWithinDetail::Awaiter<Sender, Signal>{
        QPointer<Sender>(sender), signal, timeout, std::make_shared<SignalWithinDetail::Wait>()};
}
