#pragma once

#include "app/JsonStore.h"
#include "app/TaskDeclaration.h"

#include <QString>
#include <QStringList>

// The H.264 encoder for a capture device: the first of the graphics chips' encoders that ffmpeg
// has and that works on this machine (an encoder can be built in with no chip to run it), tried
// once and remembered in its store; x264 when none does.
class EncoderChoice
{
public:
    static constexpr const char *kSoftware = "libx264";

    EncoderChoice(QString ffmpeg, JsonStore store);

    // The remembered encoder, else the first that encodes a second of pictures, now remembered.
    QCoro::Task<QString> encoder();
    // The hardware encoders worth a try here, in order.
    static QStringList candidates();
    // ffmpeg's arguments that encode with `encoder`: fast enough for 1080p25 beside the window, a
    // picture to seek to every two seconds.
    static QStringList encodeArguments(const QString &encoder);

private:
    QCoro::Task<bool> works(QString encoder) const;

    QString m_ffmpeg;
    JsonStore m_store;
};
