#pragma once

#include "capture/LiveRecording.h"

#include <QCoroTask>
#include <QTest>

#include <cstdio>

// A recording started and stopped from a benchmark's main loop, which waits with the event loop
// running: parameters, not captures, since each coroutine outlives the call that starts it.
inline QCoro::Task<void>
startRecordingInto(LiveRecording *live, CaptureSource source, QString folder, bool *ok)
{
    const auto started = co_await live->start(source, folder);
    *ok = started.ok();
    if (!started)
        std::printf("recording did not start: %s\n", qPrintable(started.error()(Language::en)));
}

inline QCoro::Task<void> stopRecordingInto(LiveRecording *live, QString *mp4, bool *done)
{
    const auto stopped = co_await live->stop();
    if (stopped)
        *mp4 = stopped.value();
    else
        std::printf("recording did not finish: %s\n", qPrintable(stopped.error()(Language::en)));
    *done = true;
}

// Starts `source` and waits until the recording is the match's video; false if it did not start.
inline bool startRecording(LiveRecording &live, const CaptureSource &source, const QString &folder)
{
    bool started = false;
    auto starting = startRecordingInto(&live, source, folder, &started);
    return QTest::qWaitFor([&] { return started || !live.isRecording(); }, 30'000) && started;
}

// Stops it and waits for its MP4; empty when there is none.
inline QString stopRecording(LiveRecording &live)
{
    QString mp4;
    bool done = false;
    auto stopping = stopRecordingInto(&live, &mp4, &done);
    return QTest::qWaitFor([&] { return done; }, 600'000) ? mp4 : QString();
}
