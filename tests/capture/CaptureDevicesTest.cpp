// Cameras and capture cards as ffmpeg lists them, in the words each of its versions writes: the
// video devices only, their names as the device format takes them, their sizes largest first.
#include "capture/CaptureDevices.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptureListing, DirectShowDevicesOfEitherListingStyle)
{
    // Newer ffmpeg tags each device; older ones head a video and an audio section.
    const QString tagged = QStringLiteral(
        "[dshow @ 000001d8] \"HD Pro Webcam C920\" (video)\n"
        "[dshow @ 000001d8]   Alternative name \"@device_pnp_\\\\?\\usb#vid_046d\"\n"
        "[dshow @ 000001d8] \"Cam Link 4K\" (video)\n"
        "[dshow @ 000001d8] \"Microphone (HD Pro Webcam C920)\" (audio)\n"
        "dummy: Immediate exit requested\n");
    // Here the names carry no "(video)" mark, so the heading above them decides. The video heading
    // itself contains the words "audio devices", so finding those words alone is not enough to end
    // the video section.
    const QString sectioned = QStringLiteral(
        "[dshow @ 0000015e] DirectShow video devices (some may be both video and audio devices)\n"
        "[dshow @ 0000015e]  \"USB Video Device\"\n"
        "[dshow @ 0000015e]     Alternative name \"@device_pnp_\\\\?\\usb#vid_0c45\"\n"
        "[dshow @ 0000015e] DirectShow audio devices\n"
        "[dshow @ 0000015e]  \"Microphone (Realtek Audio)\"\n");
    // The last row is a listing without devices, which gives an empty list and not an error.
    const struct
    {
        QString log;
        QStringList names;
    } cases[] = {
        {tagged, {QStringLiteral("HD Pro Webcam C920"), QStringLiteral("Cam Link 4K")}},
        {sectioned, {QStringLiteral("USB Video Device")}},
        {QStringLiteral("dummy: Immediate exit requested\n"), {}},
    };
    for (const auto &c : cases) {
        const QList<CaptureDevice> devices = CaptureListing::dshowDevices(c.log);
        QStringList names;
        for (const CaptureDevice &device : devices) {
            names.append(device.name);
            // The input is what ffmpeg is given to open the device: the plain name behind
            // "video=". The alternative names in the log are not used for it.
            EXPECT_EQ(device.input, QStringLiteral("video=") + device.name);
        }
        EXPECT_EQ(names, c.names) << c.log.toStdString();
    }
}

TEST(CaptureListing, V4l2DevicesAndTheSizesOfEitherFormat)
{
    // One line is marked with a star and one is not; both are devices, and the mark must not end
    // up in the path. The text in brackets becomes the name.
    const QList<CaptureDevice> devices = CaptureListing::v4l2Devices(
        QStringLiteral("Auto-detected sources for video4linux2,v4l2:\n"
                       "* /dev/video0 [Integrated Camera: Integrated C]\n"
                       "  /dev/video2 [USB3 Video: USB3 Video]\n"));
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].input, QStringLiteral("/dev/video0"));
    EXPECT_EQ(devices[0].name, QStringLiteral("Integrated Camera: Integrated C"));
    EXPECT_EQ(devices[1].input, QStringLiteral("/dev/video2"));

    // The same sizes appear under both formats, in a different order, and are merged into one list
    // without repeats. The address "0x55d0c8" also has digits around an x and must not be read as
    // a size.
    const QList<QSize> v4l2 = CaptureListing::sizes(QStringLiteral(
        "[video4linux2,v4l2 @ 0x55d0c8] Compressed:       mjpeg :          Motion-JPEG : "
        "1280x720 640x480 1920x1080\n"
        "[video4linux2,v4l2 @ 0x55d0c8] Raw       :     yuyv422 :           YUYV 4:2:2 : "
        "640x480 1280x720\n"));
    EXPECT_EQ(v4l2, (QList<QSize>{{1920, 1080}, {1280, 720}, {640, 480}}));

    // DirectShow names a size twice per line, as minimum and maximum. Equal ones count once, and
    // the fps numbers are passed over.
    const QList<QSize> dshow = CaptureListing::sizes(QStringLiteral(
        "[dshow @ 0000020a]   vcodec=mjpeg  min s=1920x1080 fps=30 max s=1920x1080 fps=30\n"
        "[dshow @ 0000020a]   pixel_format=yuyv422  min s=640x480 fps=5 max s=640x480 fps=30\n"));
    EXPECT_EQ(dshow, (QList<QSize>{{1920, 1080}, {640, 480}}));
}

} // namespace
