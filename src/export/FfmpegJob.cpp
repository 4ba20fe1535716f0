/*
 * Runs one ffmpeg process as a coroutine and turns the way it ends into an outcome. run() gives up
 * early if a stop or finish is already requested, connects signals and output before the start,
 * then suspends twice: until the process is up or has failed to start, and until it has ended.
 * After that a stop is looked at first and the exit code second, and a process that was stopped or
 * failed loses its output file.
 */
#include "export/FfmpegJob.h"

#include "app/Platform.h"
#include "export/ChildProcess.h"
#include "export/FfmpegCutter.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>

namespace {

// "out_time_us=12345678" among ffmpeg's progress lines; the rest of them say nothing we use.
void readProgress(QProcess &process, const std::function<void(Micros)> &progress)
{
    // A line whose end has not arrived yet stays buffered until the next signal.
    while (process.canReadLine()) {
        const QByteArray line = process.readLine().trimmed();
        if (!line.startsWith("out_time_us="))
            continue;
        bool ok = false;
        // The prefix is 12 characters long: "out_time_us=2500000" reports 2.5 seconds. Text that
        // is no number, or a negative one, is passed over.
        const qint64 us = line.mid(12).toLongLong(&ok);
        if (ok && us >= 0)
            progress(Micros{us});
    }
}

} // namespace

QString lastLogLines(const QString &log)
{
    QStringList lines = log.trimmed().split(QLatin1Char('\n'));
    if (lines.size() > FfmpegJob::kLogLines)
        lines = lines.mid(lines.size() - FfmpegJob::kLogLines);
    return lines.join(QLatin1Char('\n'));
}

bool saysDiskFull(const QString &log)
{
    return log.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive);
}

QCoro::Task<FfmpegOutcome> FfmpegJob::run() const
{
    FfmpegOutcome outcome;
    // Turns null when the CutStop is destroyed, so one that goes away while the coroutine is
    // suspended counts as no request.
    const QPointer<const CutStop> stopper(stop);
    const auto stopRequested = [&stopper] {
        return stopper && stopper->requested();
    };
    const auto removeOutput = [this] {
        if (!output.isEmpty())
            QFile::remove(output);
    };
    const QPointer<const CutStop> finisher(finish);
    // Nothing has been written yet, so a file already at the output path is left alone.
    if (stopRequested() || (finisher && finisher->requested())) {
        outcome.end = FfmpegOutcome::End::stopped;
        co_return outcome;
    }
    QProcess process;
    Platform::endWithThisProgram(process);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (stopper)
        QObject::connect(stopper, &CutStop::requestedNow, &process, &QProcess::kill);
    if (finisher)
        QObject::connect(finisher, &CutStop::requestedNow, &process, [&process] {
            process.write("q");
            process.closeWriteChannel();
        });
    if (!appendStandardOutputTo.isEmpty())
        process.setStandardOutputFile(appendStandardOutputTo, QIODevice::Append);
    QStringList withProgress = arguments;
    if (progress) {
        // Progress lines on standard output, the log stays on standard error.
        withProgress.prepend(QStringLiteral("pipe:1"));
        // Prepended second so that it lands before its value: "-progress pipe:1", then the
        // caller's arguments.
        withProgress.prepend(QStringLiteral("-progress"));
        const std::function<void(Micros)> report = progress;
        QObject::connect(&process,
                         &QProcess::readyReadStandardOutput,
                         &process,
                         [&process, report] { readProgress(process, report); });
    }
    QElapsedTimer stopwatch;
    stopwatch.start();
    process.start(program, withProgress);
    const bool started = co_await ChildProcess::startedOrFailed(process);
    if (!started) {
        outcome.end = FfmpegOutcome::End::notStarted;
        outcome.log = QStringLiteral("Could not launch ffmpeg: ") + process.errorString();
        outcome.elapsed = std::chrono::milliseconds(stopwatch.elapsed());
        co_return outcome;
    }
    co_await ChildProcess::ended(process);
    outcome.elapsed = std::chrono::milliseconds(stopwatch.elapsed());
    // Tested before the exit status, because a killed process would otherwise be reported as
    // failed.
    if (stopRequested()) {
        removeOutput();
        outcome.end = FfmpegOutcome::End::stopped;
        co_return outcome;
    }
    outcome.log = lastLogLines(QString::fromLocal8Bit(process.readAllStandardError()));
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        outcome.end = FfmpegOutcome::End::done;
        co_return outcome;
    }
    // A crash and a non-zero exit code both end up here, with `end` still at its initial value,
    // failed.
    outcome.diskFull = saysDiskFull(outcome.log);
    removeOutput();
    co_return outcome;
}
