#include "techtest/FrameRateProbe.h"

#include "export/ChildProcess.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cmath>

namespace FrameRateProbe {

std::optional<double> parse(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    bool numeratorOk = false;
    bool denominatorOk = false;
    const double numerator = parts[0].toDouble(&numeratorOk);
    const double denominator = parts[1].toDouble(&denominatorOk);
    if (!numeratorOk || !denominatorOk || denominator == 0)
        return std::nullopt;
    const double rate = numerator / denominator;
    return std::isfinite(rate) ? std::optional(rate) : std::nullopt;
}

QCoro::Task<std::optional<double>> ffprobe(QString videoPath)
{
    QProcess process;
    // Named from the root, so a file called "-x.mp4" cannot read as an option.
    process.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"),
                   QStringLiteral("error"),
                   QStringLiteral("-select_streams"),
                   QStringLiteral("v:0"),
                   QStringLiteral("-show_entries"),
                   QStringLiteral("stream=r_frame_rate"),
                   QStringLiteral("-of"),
                   QStringLiteral("default=noprint_wrappers=1:nokey=1"),
                   QFileInfo(videoPath).absoluteFilePath()});
    if (!co_await ChildProcess::startedOrFailed(process))
        co_return std::nullopt;
    co_await ChildProcess::ended(process);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return std::nullopt;
    co_return parse(QString::fromUtf8(process.readAllStandardOutput()));
}

} // namespace FrameRateProbe
