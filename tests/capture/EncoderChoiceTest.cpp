// The encoder for a device, chosen once: a graphics chip's encoder when ffmpeg has one that works
// here, else x264; remembered, so later recordings start without trying again.
#include "capture/EncoderChoice.h"
#include "export/FfmpegCutter.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int runsNoted(const QString &file)
{
    QFile runs(file);
    if (!runs.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(runs.readAll().count('\n'));
}

TEST(EncoderChoice, TheFirstEncoderThatWorksIsTriedOnceAndRemembered)
{
    QTemporaryDir dir;
    const JsonStore store(dir.filePath(QStringLiteral("encoders.json")));
    const QString runs = dir.filePath(QStringLiteral("runs.txt"));
    qputenv("FAKE_FFMPEG_RUNS", runs.toLocal8Bit());

    // This machine's real ffmpeg: no chip to encode with, so x264.
    EncoderChoice here(locateFfmpeg(), JsonStore(dir.filePath(QStringLiteral("here.json"))));
    EXPECT_EQ(QCoro::waitFor(here.encoder()), QString::fromLatin1(EncoderChoice::kSoftware));

    EncoderChoice withChip(QStringLiteral(FFMPEG_WITH_NVENC), store);
    EXPECT_EQ(QCoro::waitFor(withChip.encoder()), QStringLiteral("h264_nvenc"));
    const int tried = runsNoted(runs);
    EXPECT_EQ(tried, 1);
    // Remembered: asked again, even by another choice on the same store, nothing runs.
    EncoderChoice later(QStringLiteral(FFMPEG_WITH_NVENC), store);
    EXPECT_EQ(QCoro::waitFor(later.encoder()), QStringLiteral("h264_nvenc"));
    EXPECT_EQ(runsNoted(runs), tried);
    // A name this program would not have chosen is tried again, not passed to ffmpeg.
    store.write(Json{{"h264", "h264_v4l2m2m"}});
    EncoderChoice edited(QStringLiteral(FFMPEG_WITH_NVENC), store);
    EXPECT_EQ(QCoro::waitFor(edited.encoder()), QStringLiteral("h264_nvenc"));
    EXPECT_EQ(runsNoted(runs), tried + 1);
    qunsetenv("FAKE_FFMPEG_RUNS");

    const QStringList arguments = EncoderChoice::encodeArguments(QStringLiteral("h264_nvenc"));
    EXPECT_EQ(arguments.mid(0, 2),
              (QStringList{QStringLiteral("-c:v"), QStringLiteral("h264_nvenc")}));
    EXPECT_TRUE(arguments.contains(QStringLiteral("-g")));
}

} // namespace
