// The one timed wait for a signal: the signal, the time running out, the sender going, and a
// signal already queued when the time runs out (which must find the wait settled, not freed).
#include "app/SignalWithin.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

QCoro::Task<void>
waitInto(QObject *sender, std::chrono::milliseconds timeout, std::optional<bool> *out)
{
    *out = co_await signalWithin(sender, &QObject::objectNameChanged, timeout);
}

TEST(SignalWithin, ResumesOnceWithWhetherTheSignalCameInTime)
{
    struct Case
    {
        const char *what;
        std::chrono::milliseconds timeout;
        bool emitSignal;
        bool deleteSender;
        bool expected;
    };
    for (const Case &c : {Case{"the signal comes", 5000ms, true, false, true},
                          Case{"the time runs out", 20ms, false, false, false},
                          Case{"the sender goes", 50ms, false, true, false}}) {
        auto *sender = new QObject;
        std::optional<bool> came;
        auto waiting = waitInto(sender, c.timeout, &came);
        EXPECT_FALSE(came.has_value()) << c.what;
        if (c.emitSignal)
            sender->setObjectName(QStringLiteral("now"));
        if (c.deleteSender)
            delete sender;
        EXPECT_TRUE(QTest::qWaitFor([&] { return came.has_value(); }, 2000)) << c.what;
        EXPECT_EQ(came, c.expected) << c.what;
        if (!c.deleteSender)
            delete sender;
    }
}

TEST(SignalWithin, ASignalQueuedAsTheTimeRunsOutFindsTheWaitOver)
{
    // Both the timer and the queued signal are due before the loop runs again; whichever runs
    // first settles the wait, the other must touch nothing that went with it.
    for (int round = 0; round < 50; ++round) {
        QObject sender;
        std::optional<bool> came;
        // Due together with the wait's own timer, and started first: it fires first, in the same
        // pass over the timers, so the signal is queued when the wait's time runs out.
        QTimer::singleShot(
            1ms, &sender, [&sender, round] { sender.setObjectName(QString::number(round)); });
        auto waiting = waitInto(&sender, 1ms, &came);
        std::this_thread::sleep_for(5ms);
        QTest::qWait(10);
        ASSERT_TRUE(came.has_value()) << round;
        // The wait's coroutine went on to other awaits; the late one must not resume it again.
        came.reset();
        QTest::qWait(10);
        EXPECT_FALSE(came.has_value()) << round;
    }
}

} // namespace
