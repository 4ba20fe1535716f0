#pragma once

#include "app/Result.h"
#include "app/TaskDeclaration.h"
#include "capture/Recorder.h"

#include <QObject>

#include <optional>

class Workspace;

// Recording while the analyst tags: the source is recorded into a growing file, which is the
// match's video from its first second, so every press lands on the recording; Stop finishes it
// into an MP4 that takes its place, with the kick-off and the match time as they were.
class LiveRecording : public QObject
{
    Q_OBJECT
public:
    LiveRecording(Workspace &workspace, QString ffmpeg, QObject *parent = nullptr);

    // Starts recording into `folder` and opens the recording as the match's video once it has
    // pictures. One source at a time.
    QCoro::Task<Result<bool>> start(CaptureSource source, QString folder);
    // Finishes the recording; gives the MP4 that is now the match's video.
    QCoro::Task<Result<QString>> stop();
    bool isRecording() const { return m_recorder.isRecording(); }
    // The file being written, while recording.
    const QString &growingFile() const { return m_growing; }

signals:
    // The recorder ended (asked to, or the source ended or failed).
    void recorderEnded();

private:
    QCoro::Task<void> record(CaptureSource source, QString growing);

    Workspace &m_workspace;
    Recorder m_recorder;
    QString m_growing;
    std::optional<FfmpegOutcome> m_ended;
};
