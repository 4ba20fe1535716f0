#include "export/ChildProcess.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QProcess>

namespace ChildProcess {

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

} // namespace ChildProcess
