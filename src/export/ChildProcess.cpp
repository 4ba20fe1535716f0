/*
 * Lets coroutines wait for a QProcess by checking its state again after each change.
 */
#include "export/ChildProcess.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QProcess>
#include <QTimer>

namespace ChildProcess {

// Call after start(): a process never started is not in Starting and would give true.
QCoro::Task<bool> startedOrFailed(QProcess &process)
{
    while (process.state() == QProcess::Starting)
        co_await qCoro(&process, &QProcess::stateChanged);
    co_return process.error() != QProcess::FailedToStart;
}

QCoro::Task<void> ended(QProcess &process)
{
    while (process.state() != QProcess::NotRunning)
        co_await qCoro(&process, &QProcess::stateChanged);
}

QCoro::Task<void> endedWithin(QProcess &process, std::chrono::milliseconds limit)
{
    // The process is the timer's context, so destroying it earlier also drops the pending kill.
    QTimer::singleShot(limit, &process, [&process] { process.kill(); });
    co_await ended(process);
}

} // namespace ChildProcess
