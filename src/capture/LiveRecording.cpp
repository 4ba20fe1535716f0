#include "capture/LiveRecording.h"

#include "app/SignalWithin.h"
#include "app/StartDetached.h"
#include "capture/CaptureTexts.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cstdio>
#include <utility>

namespace {

using namespace std::chrono_literals;

// How long a source may take to send its first pictures.
constexpr auto kFirstPictures = 15s;
// Written before the recording opens as the video: a second or so of pictures to show.
constexpr qint64 kOpenableBytes = 64 * 1024;
// How long ffmpeg may take to close the file once asked.
constexpr auto kFinishing = 10s;
// How often the file's growth and the disk are looked at.
constexpr auto kWatchEvery = 1s;

const QString kPrefix = QStringLiteral("recording-");

LocalText ffmpegSaid(const QString &log)
{
    return localText(CaptureTexts::ffmpegSaid, {{"log", log}});
}

// A new file in `folder`, named by the time it starts; a second recording in the same second
// must not add to the first.
QString newRecordingFile(const QString &folder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder).filePath(kPrefix + stamp + QStringLiteral(".ts"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(kPrefix + stamp + QStringLiteral("-%1.ts").arg(n));
    return path;
}

} // namespace

LiveRecording::LiveRecording(Workspace &workspace, QString ffmpeg, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_recorder(std::move(ffmpeg))
    , m_freeSpace([](const QString &folder) { return QStorageInfo(folder).bytesAvailable(); })
{
    m_watch.setInterval(kWatchEvery);
    connect(&m_watch, &QTimer::timeout, this, &LiveRecording::watch);
}

LiveRecording::~LiveRecording()
{
    m_ending = true;
    m_recorder.stop();
}

void LiveRecording::setFreeSpaceProbe(std::function<qint64(const QString &folder)> probe)
{
    m_freeSpace = std::move(probe);
}

bool LiveRecording::isLeftOver(const QString &videoPath)
{
    static const QRegularExpression kName(QStringLiteral("^recording-\\d{8}-\\d{6}(-\\d+)?\\.ts$"));
    return kName.match(QFileInfo(videoPath).fileName()).hasMatch();
}

QCoro::Task<void> LiveRecording::record(CaptureSource source, QString growing, QString encoder)
{
    QPointer<LiveRecording> self(this);
    FfmpegOutcome outcome;
    for (Micros startsAt{0};; startsAt = fromMs(m_sinceStart.elapsed())) {
        m_partStartsAt = startsAt;
        outcome = co_await m_recorder.record(source, growing, startsAt, encoder);
        if (!self)
            co_return;
        // Asked to end, ffmpeg itself missing, or a source that fails before anything was shown
        // (start() says so): nothing to try again.
        const bool cannotRetry = outcome.end == FfmpegOutcome::End::stopped
                                 || outcome.end == FfmpegOutcome::End::notStarted;
        if (m_ending || !m_shown || cannotRetry)
            break;
        if (!m_droppedAt) {
            // A stream is counted as dropped only after it was silent for a while.
            const auto silent
                = source.kind == CaptureSource::Kind::address
                      ? std::chrono::milliseconds(CaptureSource::kSilentSeconds * 1000)
                      : std::chrono::milliseconds(0);
            m_droppedAt = std::chrono::milliseconds(m_sinceStart.elapsed()) - silent;
            m_sizeAtDrop = QFileInfo(growing).size();
            const std::optional<Micros> written = co_await writtenWhileShown();
            if (!self)
                co_return;
            // Where the pictures end, as the player reads the file; the drop's own time is
            // noticed seconds after the last picture, and is only the fallback.
            m_picturesEndAt = written.value_or(std::chrono::duration_cast<Micros>(*m_droppedAt));
            m_watchedLiveAtDrop = written && watchesLive(*written);
            emit reconnecting();
        }
        co_await QCoro::sleepFor(kRetryEvery);
        if (!self)
            co_return;
        if (m_ending)
            break;
    }
    m_running = false;
    m_droppedAt.reset();
    m_watch.stop();
    m_ended = outcome;
    emit recorderEnded();
}

void LiveRecording::watch()
{
    if (!m_running)
        return;
    if (m_droppedAt && QFileInfo(m_growing).size() > m_sizeAtDrop) {
        const auto gap = std::chrono::milliseconds(m_sinceStart.elapsed()) - *m_droppedAt;
        noteGap();
        const bool shown = m_workspace.videoPath() == m_growing;
        if (shown)
            m_workspace.videoSession()->grewAfterAPause();
        m_droppedAt.reset();
        emit reconnected(std::chrono::duration_cast<Micros>(gap));
        // Watching live when it dropped, the analyst is taken to the new edge.
        if (shown && m_watchedLiveAtDrop)
            m_workspace.goToEnd();
    }
    const qint64 free = m_freeSpace(m_folder);
    if (free < 0)
        return;
    if (free < kStopBelowBytes && !m_ending) {
        // Ended cleanly while the disk still has room for the file's end.
        m_ending = true;
        m_recorder.finish();
        emit stoppedForSpace();
    } else if (free < kWarnBelowBytes && !m_warnedLowSpace) {
        m_warnedLowSpace = true;
        emit lowSpace(free);
    }
}

void LiveRecording::noteGap()
{
    const Micros from = m_picturesEndAt;
    if (m_partStartsAt <= from)
        return;
    m_gaps.push_back({from, m_partStartsAt - from});
    // The gap still lies in the file's times; only its mark on the timeline would be missing.
    if (!VideoGaps::write(m_growing, m_gaps))
        std::printf("recording: the gap at %.1f s could not be noted beside %s\n",
                    toSeconds(from),
                    qPrintable(QFileInfo(m_growing).fileName()));
    m_workspace.videoGapsChanged(m_growing);
}

QCoro::Task<Result<bool, LiveRecording::Reason>> LiveRecording::start(CaptureSource source,
                                                                      QString folder)
{
    using Failure = Result<bool, Reason>;
    if (m_running)
        co_return Failure::failure(localText(CaptureTexts::alreadyRecording));
    if (!QDir().mkpath(folder))
        co_return Failure::failure(localText(CaptureTexts::folderNotMade, {{"folder", folder}}));
    QPointer<LiveRecording> self(this);
    m_running = true;
    QString encoder = QString::fromLatin1(EncoderChoice::kSoftware);
    if (source.encoded() && m_encoders) {
        encoder = co_await m_encoders->encoder();
        if (!self)
            co_return Failure::failure(localText(CaptureTexts::closedMeanwhile));
    }
    m_folder = folder;
    m_growing = newRecordingFile(folder);
    m_ended.reset();
    m_droppedAt.reset();
    m_gaps.clear();
    m_ending = false;
    m_shown = false;
    m_warnedLowSpace = false;
    m_sinceStart.start();
    startDetached(record(source, m_growing, encoder));
    while (QFileInfo(m_growing).size() < kOpenableBytes) {
        if (!self)
            co_return Failure::failure(localText(CaptureTexts::closedMeanwhile));
        if (m_ended) {
            const LocalText said = ffmpegSaid(m_ended->log);
            co_await abandon();
            co_return Failure::failure(said);
        }
        if (m_sinceStart.elapsed() > std::chrono::milliseconds(kFirstPictures).count()) {
            co_await abandon();
            co_return Failure::failure(localText(CaptureTexts::noPictures));
        }
        co_await QCoro::sleepFor(100ms);
    }
    co_await m_workspace.loadVideo(m_growing, true, VideoGrowth::growing);
    if (!self)
        co_return Failure::failure(localText(CaptureTexts::closedMeanwhile));
    if (m_workspace.videoPath() != m_growing) {
        co_await abandon();
        co_return Failure::failure(localText(CaptureTexts::notShown));
    }
    m_shown = true;
    m_watch.start();
    // On disk at once: a crash a moment from now must find the match linked to its recording.
    m_workspace.autosave().saveNow();
    // The analyst sees the match as it is now, not its first second.
    m_workspace.goToEnd();
    co_return true;
}

QCoro::Task<Result<QString, LiveRecording::Reason>> LiveRecording::stop()
{
    using Failure = Result<QString, Reason>;
    QPointer<LiveRecording> self(this);
    co_await endRecorder();
    if (!self)
        co_return Failure::failure(localText(CaptureTexts::closedMeanwhile));
    if (m_growing.isEmpty())
        co_return Failure::failure(localText(CaptureTexts::nothingRecorded));
    const auto finished = co_await finishLeftOver(m_growing);
    if (self && finished)
        m_growing.clear();
    co_return finished;
}

QCoro::Task<std::optional<Micros>> LiveRecording::writtenWhileShown()
{
    if (m_workspace.videoPath() != m_growing)
        co_return std::nullopt;
    const QPointer<VideoSession> video(m_workspace.videoSession());
    const Micros written = co_await VideoSession::recordedLengthOf(video);
    if (!video || m_workspace.videoPath() != m_growing)
        co_return std::nullopt;
    co_return written;
}

bool LiveRecording::watchesLive(Micros written) const
{
    // The player stops where the data stopped; the drop is noticed seconds later.
    constexpr Micros kAtTheEdge = std::chrono::seconds(CaptureSource::kSilentSeconds + 1);
    const VideoSession *video = m_workspace.videoSession();
    return video && written - video->position() < kAtTheEdge;
}

QCoro::Task<void> LiveRecording::endRecorder()
{
    QPointer<LiveRecording> self(this);
    if (!m_running)
        co_return;
    m_ending = true;
    m_recorder.finish();
    const bool ended = co_await signalWithin(this, &LiveRecording::recorderEnded, kFinishing);
    if (!ended && self && m_running) {
        // ffmpeg would not close the file: ended at once, what it wrote stays playable.
        m_recorder.stop();
        if (m_running)
            co_await qCoro(this, &LiveRecording::recorderEnded);
    }
}

QCoro::Task<void> LiveRecording::abandon()
{
    QPointer<LiveRecording> self(this);
    // Nothing worth keeping was written: no need to let ffmpeg close the file.
    m_ending = true;
    m_recorder.stop();
    if (m_running) {
        const bool ended = co_await signalWithin(this, &LiveRecording::recorderEnded, kFinishing);
        if (!ended || !self)
            co_return;
    }
    QFile::remove(std::exchange(m_growing, QString()));
}

QCoro::Task<Result<QString, LiveRecording::Reason>> LiveRecording::finishLeftOver(QString growing)
{
    using Failure = Result<QString, Reason>;
    QPointer<LiveRecording> self(this);
    // The MP4 takes the recording's place only while the recording is the open video: a video
    // the analyst opened since stays, and the recording is kept for the match that names it,
    // which offers to finish it when opened again. Looked at before the MP4 is made and after.
    const auto keptForItsMatch = [&] {
        return m_workspace.videoPath() != growing;
    };
    if (keptForItsMatch())
        co_return growing;
    const QString finished = QFileInfo(growing).path() + QLatin1Char('/')
                             + QFileInfo(growing).completeBaseName() + QStringLiteral(".mp4");
    const FfmpegOutcome made = co_await m_recorder.makeMp4(growing, finished);
    if (!self)
        co_return Failure::failure(localText(CaptureTexts::closedMeanwhile));
    if (keptForItsMatch()) {
        QFile::remove(finished);
        co_return growing;
    }
    // Without its MP4 the recording stays the video: it plays as it is.
    if (made.end != FfmpegOutcome::End::done)
        co_return Failure::failure(ffmpegSaid(made.log));
    const bool swapped = co_await m_workspace.swapVideoFile(finished);
    if (!swapped)
        co_return Failure::failure(localText(CaptureTexts::notOpened));
    if (!self)
        co_return Failure::failure(localText(CaptureTexts::closedMeanwhile));
    QFile::remove(growing);
    co_return finished;
}
