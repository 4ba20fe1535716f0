#pragma once

#include "app/Micros.h"
#include "app/Result.h"
#include "app/TaskDeclaration.h"
#include "app/Tr.h"
#include "capture/Recorder.h"
#include "video/VideoGaps.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class Workspace;

// Recording while the analyst tags: the source is recorded into a growing file, which is the
// match's video from its first second, so every press lands on the recording; Stop finishes it
// into an MP4 that takes its place, with the kick-off and the match time as they were.
//
// A source that drops is tried again every 2 s; what it sends when it is back goes on in the same
// file, after a gap as long as it was away, so the match time runs on. The disk is watched: a
// warning when little is left, and the recording ends cleanly before it is full.
class LiveRecording : public QObject
{
    Q_OBJECT
public:
    // Why a step did not happen, in either language.
    using Reason = LocalText;

    static constexpr qint64 kWarnBelowBytes = 5LL * 1024 * 1024 * 1024;
    static constexpr qint64 kStopBelowBytes = 512LL * 1024 * 1024;
    static constexpr std::chrono::milliseconds kRetryEvery{2000};

    LiveRecording(Workspace &workspace, QString ffmpeg, QObject *parent = nullptr);
    // A recording still running is ended at once: what it wrote stays playable, and the next
    // start offers to finish it.
    ~LiveRecording() override;

    // Starts recording into `folder` and opens the recording as the match's video once it has
    // pictures. One source at a time.
    QCoro::Task<Result<bool, Reason>> start(CaptureSource source, QString folder);
    // Finishes the recording; gives the MP4 that is now the match's video, or the recording's own
    // file when another video was opened meanwhile (see finishLeftOver).
    QCoro::Task<Result<QString, Reason>> stop();
    // Finishes a recording's file, the match's video `growing`, into the MP4 that takes its
    // place: Stop's last step, and the whole of it for a recording a crash or a kill cut short.
    // When another video is open instead, that video stays and the recording is kept as it is
    // (still MPEG-TS, see isLeftOver) for the match that names it; its file is given.
    QCoro::Task<Result<QString, Reason>> finishLeftOver(QString growing);

    bool isRecording() const { return m_running; }
    bool isReconnecting() const { return m_droppedAt.has_value(); }
    // The file being written, while recording.
    const QString &growingFile() const { return m_growing; }
    // A recording's file that a crash left unfinished: the recorder's name, still MPEG-TS.
    static bool isLeftOver(const QString &videoPath);

    // Where the free space is read; the disk's own by default. Tests use it for a disk filling.
    void setFreeSpaceProbe(std::function<qint64(const QString &folder)> probe);
    // A device is encoded by the encoder this chooses; without it, by x264.
    void setEncoderChoice(EncoderChoice choice) { m_encoders = std::move(choice); }

signals:
    // The recorder ended (asked to, out of disk space, or the source failed before it was shown).
    void recorderEnded();
    // The source sent nothing for a while; it is being tried again.
    void reconnecting();
    // It is back; it was away for `gap`.
    void reconnected(Micros gap);
    void lowSpace(qint64 bytesFree);
    // Ended for want of disk space; the recording stays the video and plays as it is.
    void stoppedForSpace();

private:
    QCoro::Task<void> record(CaptureSource source, QString growing, QString encoder);
    // Ends the recorder and waits for it to let go of the file.
    QCoro::Task<void> endRecorder();
    // A start that failed before the recording was shown leaves no file behind.
    QCoro::Task<void> abandon();
    // How far the recording is written, as the player reads it while it is the open video.
    QCoro::Task<std::optional<Micros>> writtenWhileShown();
    // The player stands at the edge `written`, as it does while the analyst watches live; not
    // while a clip is replayed.
    bool watchesLive(Micros written) const;
    void watch();
    // The source was away from where the pictures ended until the run that brought it back
    // began.
    void noteGap();

    Workspace &m_workspace;
    Recorder m_recorder;
    QString m_growing;
    QString m_folder;
    // The recording loop runs: from start() until the recorder ended for good.
    bool m_running = false;
    // Asked to end: a run that ends now is not a source that dropped.
    bool m_ending = false;
    // The recording is the match's video: from then on a dropped source is tried again.
    bool m_shown = false;
    bool m_warnedLowSpace = false;
    std::optional<FfmpegOutcome> m_ended;
    QElapsedTimer m_sinceStart;
    std::optional<std::chrono::milliseconds> m_droppedAt;
    qint64 m_sizeAtDrop = 0;
    // Where the recorder's current run began writing, and where the pictures ended at the last
    // drop, in the recording's time.
    Micros m_partStartsAt{0};
    Micros m_picturesEndAt{0};
    // The recording's gaps so far, kept beside its file (this is their one writer).
    std::vector<VideoGap> m_gaps;
    // The player stood at the edge when the source dropped, as while the analyst watches live.
    bool m_watchedLiveAtDrop = false;
    QTimer m_watch;
    std::function<qint64(const QString &)> m_freeSpace;
    std::optional<EncoderChoice> m_encoders;
};
