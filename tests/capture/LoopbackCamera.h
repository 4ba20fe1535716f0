#pragma once

#include "support/ProcessOutput.h"

#include <QProcess>
#include <QUdpSocket>

#include <gtest/gtest.h>

// A camera on the network, as the tests have it: ffmpeg sending a test picture in real time as
// MPEG-TS to a free port on loopback, never another address.
class LoopbackCamera
{
public:
    LoopbackCamera()
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        m_address = QStringLiteral("udp://127.0.0.1:%1").arg(probe.localPort());
        probe.close();
        m_sender.start(QStringLiteral("ffmpeg"),
                       {QStringLiteral("-hide_banner"),
                        QStringLiteral("-loglevel"),
                        QStringLiteral("error"),
                        QStringLiteral("-re"),
                        QStringLiteral("-f"),
                        QStringLiteral("lavfi"),
                        QStringLiteral("-i"),
                        QStringLiteral("testsrc2=size=320x240:rate=25"),
                        QStringLiteral("-c:v"),
                        QStringLiteral("libx264"),
                        QStringLiteral("-preset"),
                        QStringLiteral("ultrafast"),
                        QStringLiteral("-g"),
                        QStringLiteral("25"),
                        QStringLiteral("-f"),
                        QStringLiteral("mpegts"),
                        m_address + QStringLiteral("?pkt_size=1316")});
        EXPECT_TRUE(m_sender.waitForStarted());
    }
    ~LoopbackCamera()
    {
        m_sender.kill();
        m_sender.waitForFinished();
    }
    const QString &address() const { return m_address; }

private:
    QString m_address;
    QProcess m_sender;
};

// A file's length as ffprobe reads it: a file that does not play has none (-1).
inline double playableSeconds(const QString &path)
{
    const QString out = processOutput(QStringLiteral("ffprobe"),
                                      {QStringLiteral("-v"),
                                       QStringLiteral("error"),
                                       QStringLiteral("-show_entries"),
                                       QStringLiteral("format=duration"),
                                       QStringLiteral("-of"),
                                       QStringLiteral("csv=p=0"),
                                       path});
    bool ok = false;
    const double seconds = out.trimmed().toDouble(&ok);
    return ok ? seconds : -1.0;
}
