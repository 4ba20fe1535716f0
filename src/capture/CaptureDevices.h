#pragma once

#include "app/TaskDeclaration.h"

#include <QList>
#include <QSize>
#include <QString>

// A camera or capture card as ffmpeg lists it, with the picture sizes it offers.
struct CaptureDevice
{
    // What the analyst reads.
    QString name;
    // What ffmpeg's device format takes as input ("video=…" for DirectShow, "/dev/video0" for
    // V4L2).
    QString input;
    QList<QSize> sizes;
};

// Reading ffmpeg's own listings; each takes what ffmpeg wrote and keeps what it understands.
namespace CaptureListing {

// `-f dshow -list_devices true -i dummy`: the video devices.
QList<CaptureDevice> dshowDevices(const QString &log);
// `-f v4l2 -sources` or `-sources v4l2`: the devices.
QList<CaptureDevice> v4l2Devices(const QString &output);
// `-list_options true` (DirectShow) or `-list_formats all` (V4L2): the sizes, largest first.
QList<QSize> sizes(const QString &log);

} // namespace CaptureListing

// The devices on this machine in the platform's device format, each with its sizes. None when
// ffmpeg lists none or cannot be run.
QCoro::Task<QList<CaptureDevice>> listCaptureDevices(QString ffmpeg);
