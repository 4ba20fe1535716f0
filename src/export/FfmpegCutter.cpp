/*
 * Builds ffmpeg command lines, runs them as child processes in coroutines that do not block the
 * caller, and reads the results from their output. describe inspects a video and, for MPEG
 * streams, runs a second process to measure the key-frame interval. cut does not inspect the video
 * itself: its caller passes on the sound flag and the lead that describe found. cutArguments holds
 * the decisions about seeking, trimming, stills and encoding without starting anything, and cut
 * runs its arguments as a job and folds the outcome into a CutResult.
 */
#include "export/FfmpegCutter.h"

#include "app/Platform.h"
#include "export/ChildProcess.h"
#include "export/CutLead.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace {

// A null preset leaves the preset out of the label, which cut uses when ffmpeg never started.
QString modeLabel(bool streamCopy, int crf, const QString *preset)
{
    if (streamCopy)
        return QStringLiteral("stream copy");
    QString label = QStringLiteral("x264 crf %1").arg(crf);
    if (preset)
        label += QStringLiteral(" / ") + *preset;
    return label;
}

// A relative path could read as an option ("-x.mp4") or a protocol ("concat:a|b"); the same file
// named from the root cannot.
QString unambiguous(const QString &path)
{
    return QFileInfo(path).isAbsolute() ? path : QFileInfo(path).absoluteFilePath();
}

// How long describing a video may take; a file that does not answer in that time is not one
// that can be cut.
constexpr std::chrono::seconds kLookingLimit{30};

} // namespace

QString locateFfmpegIn(const QString &folder)
{
    const QString candidate = QDir(folder).filePath(Platform::ffmpegExecutableName());
    return QFileInfo::exists(candidate) ? QFileInfo(candidate).absoluteFilePath()
                                        : QStringLiteral("ffmpeg");
}

QString locateFfmpeg()
{
    return locateFfmpegIn(QCoreApplication::applicationDirPath());
}

QString formatCutTime(Micros d)
{
    // Each unit is what remains after the larger ones are taken off. For 3725500000 microseconds
    // that is 1 hour, 62 - 60 = 2 minutes, 3725 - 3720 = 5 seconds and 500 milliseconds, hence
    // "01:02:05.500".
    const qint64 us = d.count();
    const qint64 hours = us / 3'600'000'000LL;
    const qint64 minutes = us / 60'000'000LL - 60 * hours;
    const qint64 seconds = us / 1'000'000LL - 60 * (us / 60'000'000LL);
    const qint64 millis = us / 1000 - 1000 * (us / 1'000'000LL);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

// The order of the arguments carries meaning: ffmpeg applies an option to the next file named
// after it, so those before "-i" act on that input and those after the last input act on the
// output. The inputs come first, then the graph and its maps, then the codecs, and the output path
// ends the list.
QStringList FfmpegCutter::cutArguments(Micros start,
                                       Micros end,
                                       const QString &input,
                                       const QString &output,
                                       int crf,
                                       const QString &preset,
                                       bool streamCopy,
                                       const CutStills &stills,
                                       CutLead lead)
{
    // A copy starts at a key frame whatever it is given.
    lead = streamCopy && stills.stills.empty() ? CutLead{} : lead.forCut(start, end);
    // False for a cut at the video's very start too, since forCut shortens the lead to what lies
    // before it.
    const bool trimmed = lead.lead > Micros{0};
    // "-y" overwrites an existing output without asking; no one could answer a prompt from the
    // child process.
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-hide_banner")};
    // Standing before "-i", this is a fast seek in the input. With a start of 10 s and a lead of 2
    // s it asks for 8 s; with a start of 1 s the lead shrinks to 1 s and it asks for 0.
    arguments << QStringLiteral("-ss") << formatCutTime(start - lead.lead);
    // With stills the output runs longer than the stretch of video: the length limits the input,
    // or with a lead the trim that ends it.
    if (!stills.stills.empty() && !trimmed)
        arguments << QStringLiteral("-t") << formatCutTime(end - start);
    arguments << QStringLiteral("-i") << unambiguous(input);
    // Placed after the input, this "-t" limits what is written, so it holds with or without a
    // lead.
    if (stills.stills.empty())
        arguments << QStringLiteral("-t") << formatCutTime(end - start);
    if (!stills.stills.empty()) {
        // One picture each, read as one whatever its folder's name holds (a "%" would otherwise
        // make it a numbered sequence).
        for (const BurnedStill &still : stills.stills)
            arguments << QStringLiteral("-f") << QStringLiteral("png_pipe") << QStringLiteral("-i")
                      << QStringLiteral("file:") + unambiguous(still.picture);
        // The video is input 0 and the pictures follow as inputs 1, 2 and so on, in the order of
        // the list, which is where the 1 passed to the graph comes from. The lead's chains go
        // first and end in ";", so the stills' graph can be joined straight on.
        arguments << QStringLiteral("-filter_complex")
                  << lead.sourceChains(stills.audio)
                         + stillsFilterGraph(stills.stills, stills.audio, 1, "v", "a", lead)
                  << QStringLiteral("-map") << QStringLiteral("[v]");
        // Once "-map" is used, only mapped streams reach the output, so the sound has to be named
        // as well or the clip is silent.
        if (stills.audio)
            arguments << QStringLiteral("-map") << QStringLiteral("[a]");
        // Filtered pictures no longer exist as packets that could be copied, so they have to be
        // encoded.
        streamCopy = false;
    } else if (trimmed) {
        // The same shape as a cut with stills: one graph, its outputs mapped.
        QString graph = lead.sourceChains(stills.audio, QStringLiteral("v"), QStringLiteral("a"));
        // Nothing follows the last chain here, so its closing ";" goes. A lead of 2 s and a clip
        // of 5 s leave "[0:v]trim=start=2.000000:end=7.000000,setpts=PTS-STARTPTS[v]" when there
        // is no sound.
        graph.chop(1);
        arguments << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map")
                  << QStringLiteral("[v]");
        // The sound flag counts even when the list of stills is empty: a trimmed cut keeps its
        // sound only if the caller set it.
        if (stills.audio)
            arguments << QStringLiteral("-map") << QStringLiteral("[a]");
    }
    if (streamCopy) {
        // Copied packets keep their timestamps, and some may fall below zero after the seek;
        // make_zero shifts them so that the first one is at zero.
        arguments << QStringLiteral("-c") << QStringLiteral("copy")
                  << QStringLiteral("-avoid_negative_ts") << QStringLiteral("make_zero");
    } else {
        // yuv420p is the pixel format players handle most widely, "-g 50" allows at most 50 frames
        // between key frames so that seeking in the clip stays quick, and faststart moves the
        // index to the front of the file so that playback can begin before all of it is read.
        arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-crf")
                  << QString::number(crf) << QStringLiteral("-preset") << preset
                  << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-g")
                  << QStringLiteral("50") << QStringLiteral("-movflags")
                  << QStringLiteral("+faststart") << QStringLiteral("-c:a") << QStringLiteral("aac")
                  << QStringLiteral("-b:a") << QStringLiteral("128k");
    }
    arguments << unambiguous(output);
    return arguments;
}

QCoro::Task<std::optional<QString>> FfmpegCutter::version() const
{
    QProcess process;
    process.start(m_program, {QStringLiteral("-version")});
    const bool started = co_await ChildProcess::startedOrFailed(process);
    if (!started)
        co_return std::nullopt;
    co_await ChildProcess::ended(process);
    // split returns at least one piece even for empty output, so front() has something to return;
    // trimmed also drops the carriage return of a Windows line end.
    const QString first = QString::fromLocal8Bit(process.readAllStandardOutput())
                              .split(QLatin1Char('\n'))
                              .front()
                              .trimmed();
    if (first.isEmpty())
        co_return std::nullopt;
    co_return first;
}

std::optional<QSize> FfmpegCutter::pictureSizeIn(const QString &description)
{
    // The size must directly follow a comma and a space, which keeps a codec tag such as
    // "0x31637661" from being read as one. "Video: h264, yuv420p, 1920x1080, 25 fps" gives 1920 by
    // 1080.
    static const QRegularExpression stream(
        QStringLiteral("Stream #[^\\n]*: Video: [^\\n]*?, (\\d{2,5})x(\\d{2,5})[ ,\\n]"));
    const auto found = stream.match(description);
    if (!found.hasMatch())
        return std::nullopt;
    QSize size(found.captured(1).toInt(), found.captured(2).toInt());
    static const QRegularExpression rotation(QStringLiteral("rotation of (-?[0-9.]+) degrees"));
    // Searches only after the size, where ffmpeg prints the stream's side data. A rotation of -90
    // is one quarter turn, so 1920x1080 becomes 1080x1920; 180 is two quarters and leaves the size
    // alone.
    if (const auto turned = rotation.match(description, found.capturedEnd()); turned.hasMatch()) {
        const int quarter = qRound(std::abs(turned.captured(1).toDouble()) / 90.0);
        if (quarter % 2 == 1)
            size.transpose();
    }
    return size;
}

QCoro::Task<std::optional<QSize>> FfmpegCutter::pictureSize(QString video) const
{
    // Costs as much as describe, including the packet listing for an MPEG stream, so a caller that
    // needs the other facts too does better to call describe once.
    co_return (co_await describe(std::move(video))).pictureSize;
}

QCoro::Task<FfmpegCutter::Description> FfmpegCutter::describe(QString video) const
{
    QProcess process;
    // With no output ffmpeg only describes the input, and ends with an error that says so.
    process.start(m_program,
                  {QStringLiteral("-hide_banner"), QStringLiteral("-i"), unambiguous(video)});
    const bool started = co_await ChildProcess::startedOrFailed(process);
    if (!started)
        co_return Description{};
    // The exit code is not looked at, because ffmpeg fails here even when the description is
    // complete.
    co_await ChildProcess::endedWithin(process, kLookingLimit);
    // ffmpeg writes its description to standard error, not to standard output.
    const QString description = QString::fromUtf8(process.readAllStandardError());
    static const QRegularExpression sound(QStringLiteral("Stream #[^\\n]*: Audio: "));
    Description described;
    described.pictureSize = pictureSizeIn(description);
    described.audio = sound.match(description).hasMatch();
    // A pipe is read once, from its start: it is never sought.
    if (QFileInfo(video).isFile() && seeksPastThePoint(description))
        described.seekLead.lead = co_await keyFrameInterval(video);
    co_return described;
}

QCoro::Task<Micros> FfmpegCutter::keyFrameInterval(QString video) const
{
    // The packets of the first minute, copied and listed without decoding anything.
    QProcess process;
    // "-t" before "-i" limits the reading to 60 s. Mapping only the first video stream makes it
    // stream 0 of the listing, the one whose time base keyFrameLead looks for, and "-" sends the
    // listing to standard output.
    process.start(m_program,
                  {QStringLiteral("-hide_banner"),
                   QStringLiteral("-loglevel"),
                   QStringLiteral("error"),
                   QStringLiteral("-t"),
                   QStringLiteral("60"),
                   QStringLiteral("-i"),
                   unambiguous(video),
                   QStringLiteral("-map"),
                   QStringLiteral("0:v:0"),
                   QStringLiteral("-c"),
                   QStringLiteral("copy"),
                   QStringLiteral("-f"),
                   QStringLiteral("framecrc"),
                   QStringLiteral("-")});
    const bool started = co_await ChildProcess::startedOrFailed(process);
    // A zero means no lead, so cuts then seek straight to their start.
    if (!started)
        co_return Micros{0};
    co_await ChildProcess::endedWithin(process, kLookingLimit);
    co_return keyFrameLead(QString::fromUtf8(process.readAllStandardOutput()));
}

// The strings and stills are taken by value because the coroutine outlives the call expression and
// would otherwise refer to temporaries that are gone. stop is only a pointer handed on to the job,
// so its object has to live until the cut has ended.
QCoro::Task<CutResult> FfmpegCutter::cut(Micros start,
                                         Micros end,
                                         QString input,
                                         QString output,
                                         int crf,
                                         QString preset,
                                         bool streamCopy,
                                         const CutStop *stop,
                                         CutStills stills,
                                         CutLead lead) const
{
    // Makes the same choice as cutArguments, so that the label and the quality in the result
    // describe the cut that is really run.
    streamCopy = streamCopy && stills.stills.empty();
    CutResult result;
    result.outputPath = output;
    result.length = end - start;
    result.modeLabel = modeLabel(streamCopy, crf, &preset);
    if (!streamCopy)
        result.crf = crf;
    // Checked before the launch, so a stop requested earlier starts no process and leaves any file
    // at the output path untouched.
    if (stop && stop->requested()) {
        result.log = QStringLiteral("Stopped before the cut began.");
        co_return result;
    }
    // Named, never a temporary inside co_await (GCC 12 destroys such temporaries twice).
    FfmpegJob job;
    job.program = m_program;
    job.arguments = cutArguments(start, end, input, output, crf, preset, streamCopy, stills, lead);
    job.output = output;
    job.stop = stop;
    const FfmpegOutcome outcome = co_await job.run();
    result.elapsed = outcome.elapsed;
    switch (outcome.end) {
    case FfmpegOutcome::End::notStarted:
        result.log = outcome.log;
        // Nothing was encoded, so the label is written again without the preset.
        result.modeLabel = modeLabel(streamCopy, crf, nullptr);
        co_return result;
    case FfmpegOutcome::End::stopped:
        result.log = QStringLiteral("Stopped before the cut was finished.");
        co_return result;
    case FfmpegOutcome::End::done:
    case FfmpegOutcome::End::failed:
        // Both ends go on to the file check below, since a finished process alone does not prove
        // that there is a clip.
        break;
    }
    const QFileInfo written(output);
    result.bytes = written.exists() ? written.size() : 0;
    result.ok = outcome.end == FfmpegOutcome::End::done && result.bytes > 0;
    result.log = outcome.log;
    result.diskFull = outcome.diskFull;
    if (!result.ok) {
        // Exit 0 and nothing written is a failure too; what it wrote is not a clip.
        QFile::remove(output);
        // Keeps the result from giving a size for a file that was just removed.
        result.bytes = 0;
    }
    co_return result;
}
