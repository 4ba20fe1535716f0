#pragma once

#include "app/TaskDeclaration.h"

class QProcess;

// Awaiting a child process without blocking the event loop. Both watch the process's state
// rather than one signal, because a failed start never reports "started" and a quick program may
// have ended before anyone waits.
namespace ChildProcess {

// True once the process runs (or has already ended); false when it could not be started.
QCoro::Task<bool> startedOrFailed(QProcess &process);
QCoro::Task<void> ended(QProcess &process);

} // namespace ChildProcess
