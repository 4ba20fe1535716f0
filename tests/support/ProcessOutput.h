#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a tool run to the end wrote, standard output and error together, and its exit code when
// asked; for reading files back with ffmpeg, ffprobe, unzip and the like.
inline QString
processOutput(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

// The average PSNR (dB) that ffmpeg's psnr filter printed in `log`: 99 for identical pictures, -1
// when it printed none.
inline double psnrIn(const QString &log)
{
    const auto match = QRegularExpression(QStringLiteral("average:([0-9.]+|inf)")).match(log);
    if (!match.hasMatch())
        return -1;
    return match.captured(1) == QLatin1String("inf") ? 99 : match.captured(1).toDouble();
}
