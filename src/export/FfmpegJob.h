#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class CutStop;

// What one ffmpeg run came to.
struct FfmpegOutcome
{
    enum class End { done, stopped, failed, notStarted };
    End end = End::failed;
    // Why it did not start, or the last lines ffmpeg wrote to its standard error.
    QString log;
    // It failed for want of disk space.
    bool diskFull = false;
    std::chrono::milliseconds elapsed{0};
};

// One ffmpeg command: the one way the program runs ffmpeg, for the clip export, the reel and
// whatever else encodes. An argument list, never a shell; a stop that ends the process at once;
// the output file removed when the run is stopped or fails, since half a file would play as if it
// were whole; the last lines of the log; and, when asked, how far the output has come.
struct FfmpegJob
{
    static constexpr int kLogLines = 12;

    QString program;
    QStringList arguments;
    // Removed unless the run finished; empty when the arguments name no single output.
    QString output;
    // Where the run's relative file names point; the current folder when empty.
    QString workingFolder;
    const CutStop *stop = nullptr;
    // The output's time so far, from ffmpeg's own progress lines, on the window's thread.
    std::function<void(Micros)> progress;
    // Asks ffmpeg to end its output properly and stop, as "q" typed at its console does: for a run
    // that only ends when asked (a recording), whose output must stay whole. Such an end is done.
    const CutStop *finish = nullptr;
    // ffmpeg's standard output (never with `progress`) is added to the end of this file (output
    // "pipe:1"): a recording that goes on in the same file after its source came back.
    QString appendStandardOutputTo;

    QCoro::Task<FfmpegOutcome> run() const;
};

// ffmpeg's words for a write that found the disk full, the same on every platform's C library.
bool saysDiskFull(const QString &log);
// The last FfmpegJob::kLogLines lines of a log.
QString lastLogLines(const QString &log);
