/*
 * Answers platform questions through compile-time branches and wraps the few system calls that
 * need them. Failures come back as false or a fallback value. The only state kept between calls is
 * the Windows job that child processes join.
 */
#include "app/Platform.h"

#include <QDir>
#include <QFileDevice>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif
#include <QProcess>

namespace {
QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}
} // namespace

namespace Platform {

// Must be called before the start: Windows acts on the started signal, and Linux installs a step
// that runs in the new child.
void endWithThisProgram(QProcess &process)
{
#if defined(Q_OS_WIN)
    // Every child joins one job that is killed when its last handle goes, which the system closes
    // when this program ends.
    static const HANDLE job = [] {
        // Made once, on the first call, and deliberately not closed here, since closing the last
        // handle kills the children.
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made)
            SetInformationJobObject(
                made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return made;
    }();
    // The process id exists only once the child has started. If there is no job, the child simply
    // runs on its own.
    QObject::connect(&process, &QProcess::started, &process, [&process] {
        if (!job)
            return;
        const HANDLE child = OpenProcess(
            PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(process.processId()));
        if (child) {
            AssignProcessToJobObject(job, child);
            // Releases only our handle to the child; its membership of the job remains.
            CloseHandle(child);
        }
    });
#elif defined(Q_OS_LINUX)
    // Runs in the child between fork and exec: the kernel kills it when this program goes.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
    Q_UNUSED(process);
#endif
}

QString captureDeviceFormat()
{
#ifdef Q_OS_WIN
    return QStringLiteral("dshow");
#else
    return QStringLiteral("v4l2");
#endif
}

QString userDataBase()
{
    // Tried on every platform, so on Linux a set APPDATA wins over XDG_DATA_HOME and HOME.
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
    // No variable helped, so paths become relative to the working directory.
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
    // flush() only hands Qt's buffer to the system; the call after it asks the system to put the
    // data on the disk. The file must still be open for its handle.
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
    // The error_code form reports a failed rename as a value instead of throwing. UTF-16 keeps
    // non-ASCII names intact on Windows.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()),
                            error);
    return !error;
}

bool isRegularFile(const QString &path)
{
    std::error_code error;
    // A missing or unreadable path sets the error and yields false.
    return std::filesystem::is_regular_file(std::filesystem::path(path.toStdU16String()), error);
}

} // namespace Platform
