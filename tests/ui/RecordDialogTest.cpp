// The Record dialog as the analyst fills it: an address is checked before anything starts, the
// devices ffmpeg lists appear after the dialog opened, and the choice is the source ffmpeg reads.
#include "capture/ui/RecordDialog.h"
#include "capture/CaptureTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Looks a control up by its object name and its type together, so a renamed control or a changed
// class both come back null. The EXPECT records the missing name but does not stop the test, so
// the name is in the output before a caller uses the pointer.
template<class T>
T *child(QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Holds what both tests start from; the device test copies it and fills in the remembered device
// on top.
RecordDialog::Start addressStart()
{
    RecordDialog::Start start;
    start.recentAddresses = {QStringLiteral("rtsp://192.168.1.20/stream1")};
    start.folder = QStringLiteral("/recordings");
    return start;
}

TEST(RecordDialog, AnAddressIsCheckedBeforeTheRecordingStarts)
{
    RecordDialog dialog(addressStart(), Language::id);
    dialog.show();
    auto *address = child<QComboBox>(dialog, "record-address");
    auto *start = child<QPushButton>(dialog, "record-start");
    auto *problem = child<QLabel>(dialog, "record-problem");

    QTest::mouseClick(address->lineEdit(), Qt::LeftButton);
    // Selecting the whole text first makes the typed keys replace what the field holds instead of
    // being added to it.
    address->lineEdit()->selectAll();
    QTest::keyClicks(address->lineEdit(), QStringLiteral("file:///home/analyst/match.mp4"));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "a file is not a stream";
    EXPECT_EQ(problem->text(), CaptureTexts::notAnAddress.in(Language::id));
    // A refused start has to leave no choice behind, and the same dialog must then accept a
    // corrected address without being reopened.
    EXPECT_FALSE(dialog.choice().has_value());

    address->lineEdit()->selectAll();
    QTest::keyClicks(address->lineEdit(), QStringLiteral("srt://10.0.0.5:9000"));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(dialog.choice().has_value());
    EXPECT_EQ(dialog.choice()->source.kind, CaptureSource::Kind::address);
    EXPECT_EQ(dialog.choice()->source.input, QStringLiteral("srt://10.0.0.5:9000"));
    EXPECT_EQ(dialog.choice()->folder, QStringLiteral("/recordings"));
}

TEST(RecordDialog, DevicesListedAfterItOpenedAreChosenWithTheirSizeAndRate)
{
    RecordDialog::Start remembered = addressStart();
    remembered.fromDevice = true;
    remembered.deviceName = QStringLiteral("Cam Link 4K");
    remembered.pictureSize = QStringLiteral("1920x1080");
    remembered.frameRate = QStringLiteral("25");
    RecordDialog dialog(remembered, Language::en);
    dialog.show();
    auto *device = child<QComboBox>(dialog, "record-device");
    auto *start = child<QPushButton>(dialog, "record-start");
    EXPECT_FALSE(device->isEnabled()) << "nothing listed yet";
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(dialog.choice().has_value()) << "no device to record from";

    // The remembered camera is second in the list, and its remembered size is second among its
    // sizes, so a dialog that simply took the first entry of either would fail here.
    dialog.setDevices({{QStringLiteral("HD Webcam"), QStringLiteral("video=HD Webcam"), {}},
                       {QStringLiteral("Cam Link 4K"),
                        QStringLiteral("video=Cam Link 4K"),
                        {{3840, 2160}, {1920, 1080}}}});
    EXPECT_TRUE(device->isEnabled());
    EXPECT_EQ(device->currentText(), QStringLiteral("Cam Link 4K")) << "the one used last";
    EXPECT_EQ(child<QComboBox>(dialog, "record-size")->currentText(), QStringLiteral("1920x1080"));
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(dialog.choice().has_value());
    const CaptureSource &source = dialog.choice()->source;
    EXPECT_EQ(source.kind, CaptureSource::Kind::device);
    EXPECT_EQ(source.input, QStringLiteral("video=Cam Link 4K"));
    EXPECT_TRUE(source.encoded());
    const QStringList arguments = source.inputArguments();
    // The value is the argument right after its flag. If the flag were missing, indexOf gives -1
    // and the comparison falls on argument 0, which fails the check instead of reading out of
    // range.
    EXPECT_EQ(arguments.at(arguments.indexOf(QStringLiteral("-video_size")) + 1),
              QStringLiteral("1920x1080"));
    EXPECT_EQ(arguments.at(arguments.indexOf(QStringLiteral("-framerate")) + 1),
              QStringLiteral("25"));
    // ffmpeg applies options to the input that follows them, so the device name has to come after
    // the size and the rate.
    EXPECT_EQ(arguments.last(), QStringLiteral("video=Cam Link 4K"));
}

} // namespace
