#include "capture/CaptureSource.h"

#include <QUrl>

namespace {

const QStringList kStreamSchemes{QStringLiteral("rtsp"),
                                 QStringLiteral("rtsps"),
                                 QStringLiteral("rtmp"),
                                 QStringLiteral("rtmps"),
                                 QStringLiteral("srt"),
                                 QStringLiteral("udp"),
                                 QStringLiteral("rtp"),
                                 QStringLiteral("http"),
                                 QStringLiteral("https")};

} // namespace

QStringList CaptureSource::inputArguments() const
{
    QStringList arguments;
    if (!format.isEmpty())
        arguments << QStringLiteral("-f") << format;
    if (kind == Kind::device) {
        // DirectShow's own buffer is small: a busy moment would drop pictures.
        if (format == QLatin1String("dshow"))
            arguments << QStringLiteral("-rtbufsize") << QStringLiteral("256M");
        if (!pictureSize.isEmpty())
            arguments << QStringLiteral("-video_size") << pictureSize;
        if (!frameRate.isEmpty())
            arguments << QStringLiteral("-framerate") << frameRate;
    }
    // What a stream leads to is held to network protocols too: a playlist sent by a camera must
    // not make ffmpeg read the analyst's files.
    if (kind == Kind::address) {
        arguments << QStringLiteral("-protocol_whitelist")
                  << QStringLiteral("udp,rtp,rtsp,rtsps,rtmp,rtmps,srt,tcp,tls,http,https,"
                                    "httpproxy,crypto");
        // A source gone quiet ends the run, so that the recording can try it again; without a
        // limit ffmpeg would wait for it for ever. UDP and RTSP name the limit "timeout", the
        // others read it from the generic one (rtmp's "timeout" would be a listening time).
        static const QStringList kOwnTimeout{QStringLiteral("udp"),
                                             QStringLiteral("rtp"),
                                             QStringLiteral("rtsp"),
                                             QStringLiteral("rtsps")};
        const bool ownTimeout = kOwnTimeout.contains(QUrl(input).scheme().toLower());
        arguments << (ownTimeout ? QStringLiteral("-timeout") : QStringLiteral("-rw_timeout"))
                  << QString::number(kSilentSeconds * 1'000'000);
    }
    arguments << QStringLiteral("-i") << input;
    return arguments;
}

std::optional<CaptureSource> captureAddress(const QString &typed)
{
    const QString address = typed.trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // A host is needed: "udp://" alone or a bare word is not a place to receive from.
    if (!url.isValid() || url.host().isEmpty() || !kStreamSchemes.contains(url.scheme().toLower()))
        return std::nullopt;
    CaptureSource source;
    source.kind = CaptureSource::Kind::address;
    source.input = address;
    return source;
}
