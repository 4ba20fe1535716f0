#include "capture/Recorder.h"

#include <QCoroTask>
#include <QPointer>

Recorder::Recorder(QString ffmpeg, QObject *parent)
    : QObject(parent)
    , m_ffmpeg(std::move(ffmpeg))
    , m_finish(new CutStop(this))
    , m_stop(new CutStop(this))
{}

QStringList
Recorder::recordArguments(const CaptureSource &source, Micros startsAt, const QString &encoder)
{
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-hide_banner")};
    arguments << source.inputArguments();
    if (source.encoded())
        arguments << EncoderChoice::encodeArguments(encoder) << QStringLiteral("-c:a")
                  << QStringLiteral("aac");
    else
        arguments << QStringLiteral("-c") << QStringLiteral("copy");
    if (startsAt > Micros{0})
        arguments << QStringLiteral("-output_ts_offset")
                  << QString::number(toSeconds(startsAt), 'f', 3);
    // Written to standard output, which the job adds to the end of the recording: parts recorded
    // after a drop follow the earlier ones in the one file.
    arguments << QStringLiteral("-f") << QStringLiteral("mpegts") << QStringLiteral("pipe:1");
    return arguments;
}

QStringList Recorder::remuxArguments(const QString &growing, const QString &finished)
{
    return {QStringLiteral("-y"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-i"),
            QStringLiteral("file:") + growing,
            // A source that dropped left a gap in the times; it stays one, however long.
            QStringLiteral("-dts_delta_threshold"),
            QStringLiteral("1000000"),
            QStringLiteral("-c"),
            QStringLiteral("copy"),
            QStringLiteral("-movflags"),
            QStringLiteral("+faststart"),
            QStringLiteral("file:") + finished};
}

QCoro::Task<FfmpegOutcome>
Recorder::record(CaptureSource source, QString growing, Micros startsAt, QString encoder)
{
    if (m_recording) {
        FfmpegOutcome refused;
        refused.end = FfmpegOutcome::End::notStarted;
        refused.log = QStringLiteral("a recording is already running");
        co_return refused;
    }
    QPointer<Recorder> self(this);
    m_recording = true;
    delete m_finish;
    delete m_stop;
    m_finish = new CutStop(this);
    m_stop = new CutStop(this);
    FfmpegJob job;
    job.program = m_ffmpeg;
    job.arguments = recordArguments(source, startsAt, encoder);
    job.appendStandardOutputTo = growing;
    // No output named: a stopped or failed recording keeps what it wrote.
    job.finish = m_finish;
    job.stop = m_stop;
    const FfmpegOutcome outcome = co_await job.run();
    if (self)
        m_recording = false;
    co_return outcome;
}

QCoro::Task<FfmpegOutcome> Recorder::makeMp4(QString growing, QString finished) const
{
    FfmpegJob job;
    job.program = m_ffmpeg;
    job.arguments = remuxArguments(growing, finished);
    job.output = finished;
    co_return co_await job.run();
}
