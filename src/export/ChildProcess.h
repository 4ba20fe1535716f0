#pragma once

#include "app/TaskDeclaration.h"

#include <chrono>

class QProcess;

// Awaiting a child process without blocking the event loop. Both watch the process's state
// rather than one signal, because a failed start never reports "started" and a quick program may
// have ended before anyone waits.
namespace ChildProcess {

// True once the process runs (or has already ended); false when it could not be started.
QCoro::Task<bool> startedOrFailed(QProcess &process);
QCoro::Task<void> ended(QProcess &process);
// Ends it (killed) when it has not ended within `limit`: for a short look at a file, which a
// stalled disk or share must not turn into a wait without end.
QCoro::Task<void> endedWithin(QProcess &process, std::chrono::milliseconds limit);

} // namespace ChildProcess
