/*
 * Makes the benchmarks' input videos by running ffmpeg, and supplies the figures they report:
 * percentiles of timings and memory sizes read from /proc/self. Videos go into the caller's
 * temporary directory, so they last only as long as it does. The memory readers return -1 when
 * their /proc file cannot be opened.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

// Takes a copy, so sorting leaves the caller's order alone. There must be at least one value, as
// size() - 1 wraps around at zero.
Stats stats(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        // Nearest rank: the quantile is scaled to the last index and rounded. With 21 values the
        // median is index 10 (10.5 cut down) and p95 is index 19 (19.5 cut down).
        return values[std::min(values.size() - 1,
                               static_cast<std::size_t>(q * (values.size() - 1) + 0.5))];
    };
    return {at(0.5), at(0.95)};
}

namespace {
void runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    // -y overwrites an existing file instead of stopping to ask.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    ffmpeg.waitForFinished(600000);
}
// `seconds` of a lavfi picture as H.264 with a keyframe every 50 frames, once per file.
void encodePattern(const QString &source,
                   int seconds,
                   const QStringList &quality,
                   const QString &file)
{
    // Only the name is checked, so different sources, lengths or qualities need different file
    // names.
    if (QFile::exists(file))
        return;
    // Equal -g and -keyint_min with scene-cut detection off keep the keyframes evenly spaced: at
    // 25 frames per second, one every two seconds.
    runFfmpeg(
        QStringList{"-f", "lavfi", "-i", source, "-t", QString::number(seconds), "-c:v", "libx264"}
        + quality
        + QStringList{"-preset",
                      "veryfast",
                      "-g",
                      "50",
                      "-keyint_min",
                      "50",
                      "-sc_threshold",
                      "0",
                      "-pix_fmt",
                      "yuv420p",
                      file});
}
} // namespace

QString benchVideo(QTemporaryDir &dir, int loops)
{
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() > 1 ? arguments[1] : makeBenchVideo(dir, loops);
}

QString makeBenchVideo(QTemporaryDir &dir, int loops)
{
    const QString picture = dir.filePath(QStringLiteral("bench1080p25.mp4"));
    encodePattern(QStringLiteral("testsrc2=size=1920x1080:rate=25"), 20, {}, picture);
    if (loops <= 1)
        return picture;
    const QString looped = dir.filePath(QStringLiteral("bench1080p25-x%1.mp4").arg(loops));
    // -stream_loop counts the extra repeats, so 3 loops pass 2 and give 60 s. Copying the stream
    // avoids a second encode.
    runFfmpeg({"-stream_loop", QString::number(loops - 1), "-i", picture, "-c", "copy", looped});
    return looped;
}

QString makeHeavyBenchVideo(QTemporaryDir &dir)
{
    const QString heavy = dir.filePath(QStringLiteral("heavy1080p25.mp4"));
    // The noise changes from frame to frame, which leaves the encoder little to predict and so
    // makes the stream larger.
    encodePattern(QStringLiteral("testsrc2=size=1920x1080:rate=25,noise=alls=18:allf=t+u"),
                  40,
                  {"-crf", "23"},
                  heavy);
    return heavy;
}

QStringList benchVideos(QTemporaryDir &dir, int loops)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        return {arguments[1]};
    return {makeBenchVideo(dir, loops), makeHeavyBenchVideo(dir)};
}

namespace {
// A line of the kernel's status of this process, in kB.
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name(key);
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The key includes its colon: from "VmRSS:   12345 kB" what remains after trimming is
        // "12345 kB", and the part before the space is the number.
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').front().toLong();
    }
    return -1;
}
} // namespace

long peakRssKb()
{
    return statusKb("VmHWM:");
}

long residentKb()
{
    return statusKb("VmRSS:");
}

long residentKbOfLibraries(std::initializer_list<const char *> names)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    long total = 0;
    // Carries the verdict on a mapping's header down to the Rss line that follows it.
    bool counting = false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.startsWith("Rss:")) {
            // Detail lines such as "Size:" end their first field with a colon, which tells them
            // from a header's address range. An anonymous mapping has only five fields, so its
            // path stays empty.
            if (counting && fields.size() > 1)
                total += fields[1].toLong();
        } else if (!fields.isEmpty() && fields[0].contains('-') && !fields[0].endsWith(':')) {
            // A mapping's header line: address range, permissions, offset, device, inode, path.
            const QByteArray path = fields.size() > 5 ? fields[5] : QByteArray();
            counting = std::any_of(
                names.begin(), names.end(), [&](const char *name) { return path.contains(name); });
        }
    }
    return total;
}

void runEventsFor(int ms)
{
    QEventLoop loop;
    // The timeout is delivered by the loop itself, so even 0 ms cannot quit it before exec() has
    // started.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
