#include "capture/LiveRecording.h"

#include "app/StartDetached.h"
#include "workspace/Workspace.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

using namespace std::chrono_literals;

// How long a source may take to send its first pictures.
constexpr auto kFirstPictures = 15s;
// Written before the recording opens as the video: a second or so of pictures to show.
constexpr qint64 kOpenableBytes = 64 * 1024;
// The window closed the recording while it waited.
QString closedMeanwhile()
{
    return QStringLiteral("the recording was closed");
}

// How long ffmpeg may take to close the file once asked.
constexpr auto kFinishing = 10s;

} // namespace

LiveRecording::LiveRecording(Workspace &workspace, QString ffmpeg, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_recorder(std::move(ffmpeg))
{}

QCoro::Task<void> LiveRecording::record(CaptureSource source, QString growing)
{
    QPointer<LiveRecording> self(this);
    const FfmpegOutcome outcome = co_await m_recorder.record(source, growing);
    if (!self)
        co_return;
    m_ended = outcome;
    emit recorderEnded();
}

QCoro::Task<Result<bool>> LiveRecording::start(CaptureSource source, QString folder)
{
    using Failure = Result<bool>;
    if (isRecording())
        co_return Failure::failure(QStringLiteral("a recording is already running"));
    if (!QDir().mkpath(folder))
        co_return Failure::failure(QStringLiteral("the folder %1 could not be made").arg(folder));
    QPointer<LiveRecording> self(this);
    const QString name
        = QStringLiteral("recording-%1.ts")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    m_growing = QDir(folder).filePath(name);
    m_ended.reset();
    startDetached(record(source, m_growing));
    QElapsedTimer waiting;
    waiting.start();
    while (QFileInfo(m_growing).size() < kOpenableBytes) {
        if (!self)
            co_return Failure::failure(closedMeanwhile());
        if (m_ended)
            co_return Failure::failure(m_ended->log);
        if (waiting.elapsed() > std::chrono::milliseconds(kFirstPictures).count()) {
            m_recorder.stop();
            co_return Failure::failure(QStringLiteral("no pictures came from the source"));
        }
        co_await QCoro::sleepFor(100ms);
    }
    co_await m_workspace.loadVideo(m_growing, true, VideoGrowth::growing);
    if (!self)
        co_return Failure::failure(closedMeanwhile());
    if (m_workspace.videoPath() != m_growing) {
        m_recorder.stop();
        co_return Failure::failure(QStringLiteral("the recording could not be shown"));
    }
    co_return true;
}

QCoro::Task<Result<QString>> LiveRecording::stop()
{
    using Failure = Result<QString>;
    QPointer<LiveRecording> self(this);
    if (isRecording()) {
        m_recorder.finish();
        if (!m_ended && !co_await qCoro(this, &LiveRecording::recorderEnded, kFinishing)) {
            // ffmpeg would not close the file: ended at once, what it wrote stays playable.
            m_recorder.stop();
            co_await qCoro(this, &LiveRecording::recorderEnded);
        }
    }
    if (!self)
        co_return Failure::failure(closedMeanwhile());
    if (m_growing.isEmpty())
        co_return Failure::failure(QStringLiteral("nothing was recorded"));
    const QString growing = m_growing;
    const QString finished = QFileInfo(growing).path() + QLatin1Char('/')
                             + QFileInfo(growing).completeBaseName() + QStringLiteral(".mp4");
    const FfmpegOutcome made = co_await m_recorder.makeMp4(growing, finished);
    if (!self)
        co_return Failure::failure(closedMeanwhile());
    // Without its MP4 the recording stays the video: it plays as it is.
    if (made.end != FfmpegOutcome::End::done)
        co_return Failure::failure(made.log);
    if (!co_await m_workspace.swapVideoFile(finished))
        co_return Failure::failure(QStringLiteral("the finished recording could not be opened"));
    if (!self)
        co_return Failure::failure(closedMeanwhile());
    QFile::remove(growing);
    m_growing.clear();
    co_return finished;
}
