#pragma once

#include <QCoroTask>

// Starts a coroutine that nobody waits for: a seek, an open or a dialog whose caller has nothing to
// do when it ends. The coroutine runs to its end on its own and re-checks, after every co_await,
// that what it acts on is still there. Every start that is not awaited goes through here, so a
// dropped task is always a decision.
template<class T>
void startDetached(QCoro::Task<T> &&task)
{
    [[maybe_unused]] QCoro::Task<T> running = std::move(task);
}
