#pragma once

#include <QProcess>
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
