/*
 * Picks an H.264 encoder by making ffmpeg encode with each hardware candidate in turn, and falls
 * back to software when none succeeds. The result is kept in the store under "h264", so later
 * calls return it without running ffmpeg.
 */
#include "capture/EncoderChoice.h"

#include "export/FfmpegJob.h"

#include <QCoroTask>

EncoderChoice::EncoderChoice(QString ffmpeg, JsonStore store)
    : m_ffmpeg(std::move(ffmpeg))
    , m_store(std::move(store))
{}

// The order is the preference: encoder() stops at the first one that works.
QStringList EncoderChoice::candidates()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("h264_nvenc"), QStringLiteral("h264_qsv"), QStringLiteral("h264_amf")};
#else
    return {QStringLiteral("h264_nvenc")};
#endif
}

QStringList EncoderChoice::encodeArguments(const QString &encoder)
{
    QStringList arguments{QStringLiteral("-c:v"), encoder};
    if (encoder == QLatin1String("h264_nvenc"))
        arguments << QStringLiteral("-preset") << QStringLiteral("p4");
    else if (encoder == QLatin1String("h264_qsv"))
        arguments << QStringLiteral("-preset") << QStringLiteral("veryfast");
    else if (encoder == QLatin1String("h264_amf"))
        arguments << QStringLiteral("-quality") << QStringLiteral("speed");
    else
        arguments << QStringLiteral("-preset") << QStringLiteral("veryfast");
    // Pictures are converted to 4:2:0 whatever the device delivers. With -g 50, 25 pictures per
    // second give a key picture every 2 s.
    arguments << QStringLiteral("-pix_fmt")
              << (encoder == QLatin1String("h264_qsv") ? QStringLiteral("nv12")
                                                       : QStringLiteral("yuv420p"))
              << QStringLiteral("-g") << QStringLiteral("50");
    return arguments;
}

QCoro::Task<bool> EncoderChoice::works(QString encoder) const
{
    FfmpegJob job;
    job.program = m_ffmpeg;
    // ffmpeg generates the 25 test pictures itself and the null output discards the result, so the
    // trial needs no camera and leaves no file. It uses the same encodeArguments, so an
    // unsupported preset or pixel format fails here.
    job.arguments
        = QStringList{QStringLiteral("-hide_banner"),
                      QStringLiteral("-f"),
                      QStringLiteral("lavfi"),
                      QStringLiteral("-i"),
                      QStringLiteral("testsrc2=size=1280x720:rate=25"),
                      QStringLiteral("-frames:v"),
                      QStringLiteral("25")}
          + encodeArguments(encoder)
          + QStringList{QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
    const FfmpegOutcome outcome = co_await job.run();
    co_return outcome.end == FfmpegOutcome::End::done;
}

QCoro::Task<QString> EncoderChoice::encoder()
{
    const Json stored = m_store.read();
    // Only a name this program would have chosen: a hand-edited file cannot pick any encoder.
    if (const auto found = stored.find("h264"); found != stored.end() && found->is_string()) {
        const QString remembered = QString::fromStdString(found->get<std::string>());
        if (remembered == QLatin1String(kSoftware) || candidates().contains(remembered))
            co_return remembered;
    }
    // The software fallback is remembered as well: hardware added later is not tried while that
    // entry stands.
    QString chosen = QString::fromLatin1(kSoftware);
    for (const QString &candidate : candidates()) {
        const bool encodes = co_await works(candidate);
        if (encodes) {
            chosen = candidate;
            break;
        }
    }
    // Starting from what was read keeps the store's other entries.
    Json remembered = stored;
    remembered["h264"] = chosen.toStdString();
    m_store.write(remembered);
    co_return chosen;
}
