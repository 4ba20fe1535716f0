// A clip with a still, cut with the real ffmpeg: it lasts the clip and the hold, the held frames
// are the still's frame with the drawing over it, and before and after it the video is as it was.
#include "export/FfmpegCutter.h"
#include "support/ProcessOutput.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// ffprobe is told to print the bare number and nothing else, so the text can be parsed directly.
// Output that is not a number gives 0.0, which none of the duration checks accepts.
double streamDuration(const QString &file, const char *stream)
{
    return processOutput("ffprobe",
                         {"-v",
                          "error",
                          "-select_streams",
                          stream,
                          "-show_entries",
                          "stream=duration",
                          "-of",
                          "default=noprint_wrappers=1:nokey=1",
                          file})
        .trimmed()
        .toDouble();
}

TEST(StillBurnIn, AClipHoldsItsStillsFrameWithTheDrawingForTheHoldTime)
{
    QTemporaryDir dir;
    const FfmpegCutter cutter(QStringLiteral("ffmpeg"));
    const QString source = fixture("match25.mp4");
    const FfmpegCutter::Description video = QCoro::waitFor(cutter.describe(source));
    // The size is optional and is dereferenced below, so the test must stop here without it. The
    // sound is needed for the check of stream a:0.
    ASSERT_EQ(video.pictureSize, QSize(640, 360));
    ASSERT_TRUE(video.audio);

    // A thick line across the middle of the picture, on the frame 4.04 s into a 10 s clip.
    const Drawing line{Drawing::Shape::line, {{0.05, 0.5}, {0.95, 0.5}}, 0xFFFF0000, 40.0};
    // Points are fractions of the picture: y 0.5 is row 180 of 360, the middle of the narrow band
    // compared below.
    const QString picture = dir.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(writeDrawingPicture({line}, *video.pictureSize, picture));
    // The still's time counts from the start of the clip, not of the source: 4.04 s into a clip
    // that begins at 10 s is the frame at 14.04 s.
    const CutStills stills{{BurnedStill{4'040ms, 3s, picture}}, true};
    const QString cut = dir.filePath(QStringLiteral("clip.mp4"));
    const CutResult result = QCoro::waitFor(cutter.cut(
        10s, 20s, source, cut, FfmpegCutter::kDefaultCrf, "veryfast", true, nullptr, stills));
    ASSERT_TRUE(result.ok) << result.log.toStdString();

    // 10 s of clip and 3 s of hold. The margin is just over 40 ms, the length of one frame at 25
    // frames a second.
    EXPECT_NEAR(streamDuration(cut, "v:0"), 13.0, 0.041) << "the clip and the hold";
    EXPECT_NEAR(streamDuration(cut, "a:0"), 13.0, 0.1) << "the sound pauses with the picture";

    // Pairs a time in the cut with the source time whose frame belongs there. Before the still
    // that is cutAt + 10, and during the hold it stays at 14.04. After the hold the 3 s pause
    // comes off again: 9.0 + 10 - 3 = 16.0.
    struct Moment
    {
        const char *name;
        double cutAt;
        double sourceAt;
    };
    const Moment moments[] = {
        {"before the still", 2.0, 12.0},
        {"early in the hold", 4.5, 14.04},
        {"late in the hold", 6.8, 14.04},
        {"after the hold", 9.0, 16.0},
    };
    for (const Moment &moment : moments) {
        SCOPED_TRACE(moment.name);
        // The top 30% of the picture is clear of the line, so it has to match the source at all
        // four moments, held or not.
        EXPECT_GT(bandLikeness(cut, moment.cutAt, source, moment.sourceAt, 0.0, 0.3), 30.0)
            << "the frame the video has there";
        const double middle = bandLikeness(cut, moment.cutAt, source, moment.sourceAt, 0.45, 0.55);
        // The hold runs from 4.04 s to 4.04 + 3 = 7.04 s in the cut.
        const bool held = moment.cutAt > 4.04 && moment.cutAt < 7.04;
        // A likeness of 0 would also pass the "below 20" check of a held frame, so it is ruled out
        // first.
        ASSERT_GT(middle, 0.0) << "ffmpeg compared the frames";
        if (held)
            EXPECT_LT(middle, 20.0) << "the line drawn over it";
        else
            EXPECT_GT(middle, 30.0) << "nothing drawn";
    }
}

TEST(StillBurnIn, TheGraphHoldsEachStillInTurnAndOneOnTheFirstFrameToo)
{
    // Two stills split the video into three pieces, with a held part after the first and the
    // second: 3 + 2 = 5 parts to join. The sound has no parts of its own for the holds. Its pieces
    // are padded with silence instead, so three are joined.
    const QString two
        = stillsFilterGraph({BurnedStill{1s, 2s, "a.png"}, BurnedStill{3s, 500ms, "b.png"}}, true);
    EXPECT_TRUE(two.contains("[vp0][vo1][vp1][vo2][vp2]concat=n=5:v=1:a=0[v]"))
        << two.toStdString();
    EXPECT_TRUE(two.contains("[ap0][ap1][ap2]concat=n=3:v=0:a=1[a]")) << two.toStdString();
    EXPECT_TRUE(two.contains("apad=pad_dur=2.000000")) << two.toStdString();
    EXPECT_TRUE(two.contains("[vh2][2:v]overlay")) << two.toStdString();

    // A still at 0 s has no video before it, so there is no vp0 and only two parts are joined.
    // With false as the second argument the graph has no sound output.
    const QString first = stillsFilterGraph({BurnedStill{0s, 1s, "a.png"}}, false);
    EXPECT_TRUE(first.contains("[vo1][vp1]concat=n=2:v=1:a=0[v]")) << first.toStdString();
    EXPECT_FALSE(first.contains("[a]"));

    // ffmpeg takes such a graph: a 2 s clip whose first frame holds for a second.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(writeDrawingPicture(
        {Drawing{Drawing::Shape::text, {{0.1, 0.1}}, 0xFFFFFFFF, 6.0, QStringLiteral("Awas!")}},
        QSize(640, 360),
        picture));
    const QString cut = dir.filePath(QStringLiteral("clip.mp4"));
    const FfmpegCutter cutter(QStringLiteral("ffmpeg"));
    const CutResult result
        = QCoro::waitFor(cutter.cut(10s,
                                    12s,
                                    fixture("match25.mp4"),
                                    cut,
                                    FfmpegCutter::kDefaultCrf,
                                    "veryfast",
                                    false,
                                    nullptr,
                                    CutStills{{BurnedStill{0s, 1s, picture}}, true}));
    ASSERT_TRUE(result.ok) << result.log.toStdString();
    // 2 s of clip and 1 s of hold.
    EXPECT_NEAR(streamDuration(cut, "v:0"), 3.0, 0.041);
}

} // namespace
