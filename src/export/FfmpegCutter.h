#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"
#include "export/CutLead.h"
#include "export/FfmpegJob.h"
#include "export/StillBurnIn.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// What came of one cut.
struct CutResult
{
    bool ok = false;
    QString outputPath;
    qint64 bytes = 0;
    std::chrono::milliseconds elapsed{0};
    // The launch error, or the last 12 lines ffmpeg wrote to its standard error.
    QString log;
    QString modeLabel;
    Micros length{0};
    // The quality the cut was encoded at; nothing for a stream copy.
    std::optional<int> crf;
    // ffmpeg could not write for want of space.
    bool diskFull = false;
};

// Ends a cut under way at once: its process is killed and its partial file removed.
class CutStop : public QObject
{
    Q_OBJECT
public:
    explicit CutStop(QObject *parent = nullptr)
        : QObject(parent)
    {}

    bool requested() const { return m_requested; }
    void request()
    {
        m_requested = true;
        emit requestedNow();
    }

signals:
    void requestedNow();

private:
    bool m_requested = false;
};

// ffmpeg beside the program if it is there (absolute path), else the bare name for the search path.
QString locateFfmpeg();
QString locateFfmpegIn(const QString &folder);

// "01:02:05.500": hours (two digits at least), minutes, seconds and milliseconds, truncated.
QString formatCutTime(Micros d);

// The stills a cut holds; with any the cut is always encoded, each still's frame held with its
// picture over it.
struct CutStills
{
    std::vector<BurnedStill> stills;
    // The video has sound, which pauses with each hold.
    bool audio = false;
};

// Runs ffmpeg once per clip: an exact cut re-encoded with x264, or a fast cut that copies the
// streams and so starts at a key frame. Every failure is folded into the result.
class FfmpegCutter
{
public:
    static constexpr int kDefaultCrf = 21;
    // x264's speed for every encode of ours: a clip is cut while the analyst waits.
    static QString defaultPreset() { return QStringLiteral("veryfast"); }

    explicit FfmpegCutter(QString program)
        : m_program(std::move(program))
    {}

    const QString &program() const { return m_program; }

    // The first line of ffmpeg's version banner, or nothing.
    QCoro::Task<std::optional<QString>> version() const;
    // The size of the pictures a cut of `video` holds, as ffmpeg describes its first video stream
    // (turned where the stream says it is shown turned); nothing when it cannot tell.
    QCoro::Task<std::optional<QSize>> pictureSize(QString video) const;
    static std::optional<QSize> pictureSizeIn(const QString &description);
    // What a cut with stills must know of the video: its picture size and whether it has sound;
    // and what every cut must: how far before its start a seek must aim to land in time.
    struct Description
    {
        std::optional<QSize> pictureSize;
        bool audio = false;
        CutLead seekLead{};
    };
    QCoro::Task<Description> describe(QString video) const;

    static QStringList cutArguments(Micros start,
                                    Micros end,
                                    const QString &input,
                                    const QString &output,
                                    int crf,
                                    const QString &preset,
                                    bool streamCopy,
                                    const CutStills &stills = {},
                                    CutLead lead = {});

    QCoro::Task<CutResult> cut(Micros start,
                               Micros end,
                               QString input,
                               QString output,
                               int crf = kDefaultCrf,
                               QString preset = defaultPreset(),
                               bool streamCopy = false,
                               const CutStop *stop = nullptr,
                               CutStills stills = {},
                               CutLead lead = {}) const;

private:
    QCoro::Task<Micros> keyFrameInterval(QString video) const;

    QString m_program;
};
