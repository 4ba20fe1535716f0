#pragma once

#include "support/ProcessOutput.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QUdpSocket>

#include <gtest/gtest.h>

// A camera on the network, as the tests have it: ffmpeg sending a test picture in real time as
// MPEG-TS to a free port on loopback, never another address; `size` and a filter of its own (a
// frame number drawn in, for the benchmarks) when asked.
class LoopbackCamera
{
public:
    explicit LoopbackCamera(QString size = QStringLiteral("320x240"), QString filter = {})
        : m_size(std::move(size))
        , m_filter(std::move(filter))
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        m_address = QStringLiteral("udp://127.0.0.1:%1").arg(probe.localPort());
        probe.close();
        comeBack();
    }
    ~LoopbackCamera() { drop(); }

    const QString &address() const { return m_address; }
    // The camera stops sending, as one unplugged or out of the network does.
    void drop()
    {
        m_sender.kill();
        m_sender.waitForFinished();
    }
    // It sends again, to the same address, a new stream from its first picture.
    void comeBack()
    {
        QStringList arguments{QStringLiteral("-hide_banner"),
                              QStringLiteral("-loglevel"),
                              QStringLiteral("error"),
                              QStringLiteral("-re"),
                              QStringLiteral("-f"),
                              QStringLiteral("lavfi"),
                              QStringLiteral("-i"),
                              QStringLiteral("testsrc2=size=%1:rate=25").arg(m_size)};
        if (!m_filter.isEmpty())
            arguments << QStringLiteral("-vf") << m_filter;
        arguments << QStringLiteral("-c:v") << QStringLiteral("libx264")
                  << QStringLiteral("-preset") << QStringLiteral("ultrafast")
                  << QStringLiteral("-tune") << QStringLiteral("zerolatency")
                  << QStringLiteral("-g") << QStringLiteral("25") << QStringLiteral("-f")
                  << QStringLiteral("mpegts") << m_address + QStringLiteral("?pkt_size=1316");
        m_sender.start(QStringLiteral("ffmpeg"), arguments);
        m_sentFrom.start();
        EXPECT_TRUE(m_sender.waitForStarted());
    }
    // Since the camera last began sending: its frame n goes out at n / 25 s.
    qint64 sendingForMs() const { return m_sentFrom.elapsed(); }

private:
    QString m_size;
    QString m_filter;
    QString m_address;
    QProcess m_sender;
    QElapsedTimer m_sentFrom;
};

// A length ffprobe reads from a file (`entries` as -show_entries takes them): a file that does not
// play has none (-1).
inline double probedSeconds(const QString &path, const QStringList &entries)
{
    const QString out
        = processOutput(QStringLiteral("ffprobe"),
                        QStringList{QStringLiteral("-v"), QStringLiteral("error")} + entries
                            + QStringList{QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    bool ok = false;
    const double seconds = out.trimmed().toDouble(&ok);
    return ok ? seconds : -1.0;
}

// A file's length as ffprobe reads it.
inline double playableSeconds(const QString &path)
{
    return probedSeconds(path,
                         {QStringLiteral("-show_entries"), QStringLiteral("format=duration")});
}

// How long a file's pictures run: an MP4's own length also counts its chapters.
inline double pictureSeconds(const QString &path)
{
    return probedSeconds(path,
                         {QStringLiteral("-select_streams"),
                          QStringLiteral("v:0"),
                          QStringLiteral("-show_entries"),
                          QStringLiteral("stream=duration")});
}
