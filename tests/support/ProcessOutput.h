#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>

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

// How alike a band of `a`'s frame at `aAt` seconds and of `b`'s frame at `bAt` are (PSNR, dB);
// the band runs across the picture from `top` to `bottom` (shares of its height).
inline double
bandLikeness(const QString &a, double aAt, const QString &b, double bAt, double top, double bottom)
{
    const QString crop = QStringLiteral("crop=iw:ih*%1:0:ih*%2").arg(bottom - top).arg(top);
    QStringList arguments{QStringLiteral("-hide_banner")};
    for (const auto &[file, at] : {std::pair{a, aAt}, std::pair{b, bAt}}) {
        // A seek, even to 0, leaves a single picture (a poster) with no frame to compare.
        if (at > 0)
            arguments << QStringLiteral("-ss") << QString::number(at, 'f', 3);
        arguments << QStringLiteral("-i") << file;
    }
    // One pixel format for both: a poster is a full-range JPEG.
    arguments << QStringLiteral("-frames:v") << QStringLiteral("1") << QStringLiteral("-lavfi")
              << QStringLiteral("[0:v]%1,format=yuv420p[a];[1:v]%1,format=yuv420p[b];[a][b]psnr")
                     .arg(crop)
              << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    return psnrIn(processOutput(QStringLiteral("ffmpeg"), arguments));
}
