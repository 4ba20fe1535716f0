/*
 * Asks how much is written, with a 250 ms pause between rounds, until `end` is reached; a stop is
 * looked at before each question.
 */
#include "export/RecordedEnd.h"

#include <QCoroTask>
#include <QCoroTimer>

QCoro::Task<bool>
waitUntilRecorded(RecordedUpTo recordedUpTo, Micros end, std::function<bool()> stopped)
{
    using namespace std::chrono_literals;
    if (!recordedUpTo)
        co_return true;
    for (;;) {
        if (stopped && stopped())
            co_return false;
        const Micros recorded = co_await recordedUpTo();
        if (recorded >= end)
            co_return true;
        co_await QCoro::sleepFor(250ms);
    }
}
