#include "app/Platform.h"

#include <QDir>
#include <QFileDevice>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}
} // namespace

namespace Platform {

QString userDataBase()
{
    for (const char *name : {"APPDATA", "USERPROFILE"}) {
        const QString value = environment(name);
        if (!value.isEmpty())
            return value;
    }
#ifndef Q_OS_WIN
    const QString xdg = environment("XDG_DATA_HOME");
    if (!xdg.isEmpty())
        return xdg;
    const QString home = environment("HOME");
    if (!home.isEmpty())
        return QDir(home).filePath(QStringLiteral(".local/share"));
#endif
    return QStringLiteral(".");
}

QString ffmpegExecutableName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ffmpeg.exe");
#else
    return QStringLiteral("ffmpeg");
#endif
}

QString updatePlatform()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

bool flushToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool replaceFile(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()),
                            error);
    return !error;
}

bool isRegularFile(const QString &path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.toStdU16String()), error);
}

} // namespace Platform
