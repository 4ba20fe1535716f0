#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"
#include "capture/CaptureSource.h"
#include "capture/EncoderChoice.h"
#include "export/FfmpegCutter.h"
#include "export/FfmpegJob.h"

#include <QObject>

// Records a source into a file that stays playable at every moment (MPEG-TS: whatever ends the
// run, a kill or a crash, what was written plays), and makes the finished recording an MP4 that
// starts fast, without encoding again.
class Recorder : public QObject
{
    Q_OBJECT
public:
    explicit Recorder(QString ffmpeg, QObject *parent = nullptr);

    // Records until `finish` (done), `stop` (stopped at once: the file keeps what was written) or
    // the end of the source, adding to the end of `growing`. A part recorded after the source
    // came back starts `startsAt` into the recording, so the time it was away stays a gap. One
    // recording at a time.
    QCoro::Task<FfmpegOutcome> record(CaptureSource source,
                                      QString growing,
                                      Micros startsAt = {},
                                      QString encoder
                                      = QString::fromLatin1(EncoderChoice::kSoftware));
    bool isRecording() const { return m_recording; }
    void finish() { m_finish->request(); }
    void stop() { m_stop->request(); }

    // A device's pictures are encoded with `encoder`; a stream is copied.
    static QStringList recordArguments(const CaptureSource &source,
                                       Micros startsAt = {},
                                       const QString &encoder
                                       = QString::fromLatin1(EncoderChoice::kSoftware));
    static QStringList remuxArguments(const QString &growing, const QString &finished);
    // The finished MP4 from a recording, its pictures and sound as recorded.
    QCoro::Task<FfmpegOutcome> makeMp4(QString growing, QString finished) const;

private:
    QString m_ffmpeg;
    bool m_recording = false;
    // Replaced for each recording: a request made for the last one must not end the next.
    CutStop *m_finish;
    CutStop *m_stop;
};
