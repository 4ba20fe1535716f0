/*
 * Finds capture devices by running ffmpeg and reading the text it prints: one run lists the
 * devices, then a further run for each device lists its picture sizes. The platform's format
 * string picks both the arguments and the parser, so the two choices must stay in step. The
 * parsers go from text to list without touching a process, and skip lines they do not recognise. A
 * run that cannot start yields empty text, which ends as an empty list rather than an error.
 */
#include "capture/CaptureDevices.h"

#include "app/Platform.h"
#include "export/ChildProcess.h"

#include <QCoroTask>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace CaptureListing {

// A line tagged (video) or (audio) is decided by its tag alone; the headings count only for
// untagged lines. A line with "HD Webcam" (video) gives the name HD Webcam and the input video=HD
// Webcam.
QList<CaptureDevice> dshowDevices(const QString &log)
{
    // Newer ffmpeg: `"Name" (video)`; older: a "DirectShow video devices" heading, then `"Name"`
    // lines until the audio heading.
    static const QRegularExpression kTagged(QStringLiteral("\"([^\"]+)\"\\s+\\((video|audio)"));
    // The name must directly follow the log prefix's closing bracket and end the line; the
    // trailing \s* also takes the carriage return that a Windows line end leaves after the split.
    static const QRegularExpression kQuoted(QStringLiteral("\\]\\s+\"([^\"]+)\"\\s*$"));
    QList<CaptureDevice> devices;
    bool inVideoSection = false;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("DirectShow video devices")))
            inVideoSection = true;
        else if (line.contains(QLatin1String("DirectShow audio devices")))
            inVideoSection = false;
        QString name;
        if (const auto tagged = kTagged.match(line); tagged.hasMatch()) {
            if (tagged.captured(2) == QLatin1String("video"))
                name = tagged.captured(1);
        } else if (const auto quoted = kQuoted.match(line);
                   quoted.hasMatch() && inVideoSection
                   && !line.contains(QLatin1String("Alternative name"))) {
            name = quoted.captured(1);
        }
        if (!name.isEmpty())
            devices.append({name, QStringLiteral("video=") + name, {}});
    }
    return devices;
}

QList<CaptureDevice> v4l2Devices(const QString &output)
{
    // "* /dev/video0 [Integrated Camera: Integrated C]" — the star marks the default one.
    static const QRegularExpression kLine(QStringLiteral("^[*\\s]*(/dev/\\S+)\\s*\\[(.*)\\]\\s*$"));
    QList<CaptureDevice> devices;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        // The greedy (.*) in the pattern runs to the last bracket, so [Cam [USB]] keeps its inner
        // pair and gives Cam [USB].
        const auto match = kLine.match(line.trimmed().prepend(QLatin1Char(' ')));
        if (match.hasMatch())
            devices.append({match.captured(2).trimmed(), match.captured(1), {}});
    }
    return devices;
}

QList<QSize> sizes(const QString &log)
{
    // DirectShow writes "s=1280x720"; V4L2 lists bare "1280x720" sizes after the format.
    static const QRegularExpression kSize(QStringLiteral("(?:^|[\\s=:])(\\d{2,5})x(\\d{2,5})\\b"));
    QList<QSize> found;
    for (auto it = kSize.globalMatch(log); it.hasNext();) {
        const auto match = it.next();
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        // One size often comes up many times, as minimum and maximum or under several pixel
        // formats, so repeats are dropped. From "min s=640x480 fps=5 max s=1280x720 fps=30" both
        // sizes are kept, then sorted by area: 921600 before 307200.
        if (size.width() >= 160 && size.height() >= 120 && !found.contains(size))
            found.append(size);
    }
    std::sort(found.begin(), found.end(), [](const QSize &a, const QSize &b) {
        return a.width() * a.height() > b.width() * b.height();
    });
    return found;
}

} // namespace CaptureListing

namespace {

// What ffmpeg wrote, both streams: listings go to standard error or output by version.
QCoro::Task<QString> ffmpegSays(QString ffmpeg, QStringList arguments)
{
    QProcess process;
    // Merging must be in place before the start, since readAll() below reads a single channel.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpeg, arguments);
    const bool started = co_await ChildProcess::startedOrFailed(process);
    if (!started)
        co_return QString();
    // The exit code is not looked at: a listing run has no output file and may end with an error
    // although the list was printed.
    co_await ChildProcess::ended(process);
    co_return QString::fromLocal8Bit(process.readAll());
}

// ffmpeg's arguments that list the devices, then one device's sizes, in `format`.
QStringList devicesListing(const QString &format)
{
    if (format == QLatin1String("dshow"))
        return {QStringLiteral("-hide_banner"),
                QStringLiteral("-f"),
                format,
                QStringLiteral("-list_devices"),
                QStringLiteral("true"),
                QStringLiteral("-i"),
                QStringLiteral("dummy")};
    return {QStringLiteral("-hide_banner"), QStringLiteral("-sources"), format};
}

QStringList sizesListing(const QString &format, const QString &input)
{
    const bool dshow = format == QLatin1String("dshow");
    // The input goes in as one argument of its own, so a device name with spaces needs no quotes.
    return {QStringLiteral("-hide_banner"),
            QStringLiteral("-f"),
            format,
            dshow ? QStringLiteral("-list_options") : QStringLiteral("-list_formats"),
            dshow ? QStringLiteral("true") : QStringLiteral("all"),
            QStringLiteral("-i"),
            input};
}

} // namespace

QCoro::Task<QList<CaptureDevice>> listCaptureDevices(QString ffmpeg)
{
    const QString format = Platform::captureDeviceFormat();
    // Each await named on its own line: GCC 12 mishandles one inside a larger expression.
    const QString listed = co_await ffmpegSays(ffmpeg, devicesListing(format));
    QList<CaptureDevice> devices = format == QLatin1String("dshow")
                                       ? CaptureListing::dshowDevices(listed)
                                       : CaptureListing::v4l2Devices(listed);
    // The runs follow one another, never in parallel. A device whose sizes cannot be read stays in
    // the list with none.
    for (CaptureDevice &device : devices) {
        const QString options = co_await ffmpegSays(ffmpeg, sizesListing(format, device.input));
        device.sizes = CaptureListing::sizes(options);
    }
    co_return devices;
}
