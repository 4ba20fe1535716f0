/*
 * Runs one ffprobe process per question and hands back its trimmed output as text, leaving the
 * parsing to the caller.
 */
#include "techtest/Ffprobe.h"

#include "export/ChildProcess.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QProcess>

namespace Ffprobe {

QCoro::Task<std::optional<QString>> value(QString videoPath, QString streams, QString entry)
{
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error")};
    if (!streams.isEmpty())
        arguments << QStringLiteral("-select_streams") << streams;
    // Named from the root, so a file called "-x.mp4" cannot read as an option.
    arguments << QStringLiteral("-show_entries") << entry << QStringLiteral("-of")
              << QStringLiteral("default=noprint_wrappers=1:nokey=1")
              << QFileInfo(videoPath).absoluteFilePath();
    // Lives in the coroutine's frame, so it survives both waits below.
    QProcess process;
    process.start(QStringLiteral("ffprobe"), arguments);
    const bool started = co_await ChildProcess::startedOrFailed(process);
    if (!started)
        co_return std::nullopt;
    co_await ChildProcess::ended(process);
    // The exit code means something only after a normal exit, so the status is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return std::nullopt;
    const QString said = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (said.isEmpty())
        co_return std::nullopt;
    co_return said;
}

} // namespace Ffprobe
