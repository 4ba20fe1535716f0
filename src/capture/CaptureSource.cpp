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
    // What a stream leads to is held to network protocols too: a playlist sent by a camera must
    // not make ffmpeg read the analyst's files.
    if (kind == Kind::address)
        arguments << QStringLiteral("-protocol_whitelist")
                  << QStringLiteral("udp,rtp,rtsp,rtsps,rtmp,rtmps,srt,tcp,tls,http,https,"
                                    "httpproxy,crypto");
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
    return CaptureSource{CaptureSource::Kind::address, {}, address};
}
