// Reels made by the real ffmpeg from a fixture video and checked with ffprobe and ffmpeg's own
// picture comparison: the length, the chapters, and each chapter's first picture.
#include "reel/ReelMaker.h"
#include "support/ProcessOutput.h"

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QString kVideo = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath("match25.mp4");
constexpr double kFrame = 1.0 / 25;

// How alike the reel's picture at `reelAt` and the video's at `videoAt` are in one band of the
// picture, from `top` to `bottom` as fractions of its height (PSNR, dB).
double likeness(const QString &reel, double reelAt, double videoAt, double top, double bottom)
{
    const QString crop = QStringLiteral("crop=iw:ih*%1:0:ih*%2").arg(bottom - top).arg(top);
    const QString log = processOutput("ffmpeg",
                                      {"-hide_banner",
                                       "-ss",
                                       QString::number(reelAt, 'f', 3),
                                       "-i",
                                       reel,
                                       "-ss",
                                       QString::number(videoAt, 'f', 3),
                                       "-i",
                                       kVideo,
                                       "-frames:v",
                                       "1",
                                       "-lavfi",
                                       QStringLiteral("[0:v]%1[a];[1:v]%1[b];[a][b]psnr").arg(crop),
                                       "-f",
                                       "null",
                                       "-"});
    const auto match = QRegularExpression("average:([0-9.]+|inf)").match(log);
    if (!match.hasMatch())
        return -1;
    return match.captured(1) == "inf" ? 99 : match.captured(1).toDouble();
}

QJsonObject probe(const QString &file)
{
    QProcess process;
    process.start(
        "ffprobe",
        {"-v", "error", "-show_format", "-show_chapters", "-show_streams", "-of", "json", file});
    process.waitForFinished(60000);
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

ReelResult make(const ReelMaker &maker,
                std::vector<ReelClip> clips,
                const QString &output,
                Micros videoLength = 30s)
{
    return QCoro::waitFor(maker.make(kVideo, std::move(clips), output, videoLength));
}

TEST(Reel, OneFileOfTheClipsWithTheirTitlesAsChaptersAndTheirPicturesAtEachStart)
{
    QTemporaryDir dir;
    const ReelMaker maker("ffmpeg", ReelMaker::locateFont({}));
    // Quotes, colons, a backslash, FFMETADATA's own characters and scripts other than Latin.
    const std::vector<ReelClip> clips{
        {2s, 5s, QStringLiteral("Shot \u00B7 Goal, Counter \u00B7 0:02"), false},
        {10s,
         Micros{14'500'000},
         QStringLiteral("Tembakan: \"kiri\" \u2014 \u00F1 \u65E5\u672C"),
         true},
        {20s, 23s, QStringLiteral("press=#1; it's 50% \\ done"), false},
    };
    std::vector<ReelProgress> progress;
    const ReelResult result = QCoro::waitFor(maker.make(
        kVideo, clips, dir.filePath("reel.mp4"), 30s, [&progress](const ReelProgress &p) {
            progress.push_back(p);
        }));
    ASSERT_EQ(result.end, ReelResult::End::made) << result.log.toStdString();
    EXPECT_EQ(result.clipsCut, 3);
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress.back().cut, 3);
    EXPECT_TRUE(progress[2].left.has_value());

    const QJsonObject reel = probe(dir.filePath("reel.mp4"));
    const double duration = reel["format"].toObject()["duration"].toString().toDouble();
    EXPECT_NEAR(duration, 3.0 + 4.5 + 3.0, 3 * kFrame) << "the sum of the clips, a frame each";
    const QJsonArray chapters = reel["chapters"].toArray();
    ASSERT_EQ(chapters.size(), 3);
    double chapterStart[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chapters[i].toObject()["tags"].toObject()["title"].toString(), clips[i].title);
        chapterStart[i] = chapters[i].toObject()["start_time"].toString().toDouble();
    }
    EXPECT_NEAR(chapterStart[1], 3.0, kFrame);
    EXPECT_NEAR(chapterStart[2], 7.5, kFrame);

    // Each chapter opens on its clip's first picture; only the title's band differs. The third
    // opens from black after the second's fade.
    for (int i = 0; i < 2; ++i) {
        const double source = static_cast<double>(clips[i].start.count()) / 1e6;
        EXPECT_GT(likeness(dir.filePath("reel.mp4"), chapterStart[i], source, 0, 0.7), 30)
            << "chapter " << i;
        EXPECT_LT(likeness(dir.filePath("reel.mp4"), chapterStart[i], source, 0.78, 0.98), 20)
            << "chapter " << i << ": the title is drawn";
    }
    EXPECT_LT(likeness(dir.filePath("reel.mp4"), chapterStart[2], 20.0, 0, 0.7), 15)
        << "the fade starts from black";
    EXPECT_TRUE(QDir(dir.path()).entryList({".kavrin-reel-*"}, QDir::Dirs | QDir::Hidden).isEmpty())
        << "the work folder is gone";
}

TEST(Reel, AVideoThatEndsBeforeAClipAndAMissingFfmpeg)
{
    QTemporaryDir dir;
    const ReelMaker maker("ffmpeg", ReelMaker::locateFont({}));
    const ReelResult shortened
        = make(maker,
               {{27s, 34s, "runs past the end", false}, {31s, 36s, "after the end", false}},
               dir.filePath("short.mp4"));
    ASSERT_EQ(shortened.end, ReelResult::End::made) << shortened.log.toStdString();
    EXPECT_EQ(shortened.clipsPastTheEnd, 1);
    EXPECT_NEAR(
        probe(dir.filePath("short.mp4"))["format"].toObject()["duration"].toString().toDouble(),
        3.0,
        2 * kFrame);

    const ReelMaker missing(dir.filePath("no-ffmpeg-here"), ReelMaker::locateFont({}));
    const ReelResult failed = make(missing, {{2s, 5s, "x", false}}, dir.filePath("none.mp4"));
    EXPECT_EQ(failed.end, ReelResult::End::failed);
    EXPECT_EQ(failed.problem, ReelResult::Problem::ffmpeg);
    EXPECT_TRUE(failed.log.startsWith("Could not launch ffmpeg")) << failed.log.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("none.mp4")));
}

TEST(Reel, ADefaultTitleNamesTheTagItsLabelsAndTheMatchTime)
{
    EXPECT_EQ(ReelPlan::defaultTitle("Shot", {"Goal", "Counter"}, Micros{754'900'000}),
              QStringLiteral("Shot \u00B7 Goal, Counter \u00B7 12:34"));
    EXPECT_EQ(ReelPlan::defaultTitle("Attacking phase", {}, Micros{5'000'000}),
              QStringLiteral("Attacking phase \u00B7 0:05"));
}

TEST(Reel, AStopLeavesNoReel)
{
    QTemporaryDir dir;
    const ReelMaker maker("ffmpeg", ReelMaker::locateFont({}));
    CutStop stop;
    std::vector<ReelClip> clips;
    for (int i = 0; i < 6; ++i)
        clips.push_back({Micros{i * 4'000'000}, Micros{i * 4'000'000 + 3'000'000}, "clip", false});
    const ReelResult result = QCoro::waitFor(maker.make(
        kVideo,
        clips,
        dir.filePath("stopped.mp4"),
        30s,
        [&stop](const ReelProgress &p) {
            if (p.cut == 2)
                stop.request();
        },
        &stop));
    EXPECT_EQ(result.end, ReelResult::End::stopped);
    EXPECT_EQ(result.clipsCut, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("stopped.mp4")));
}

} // namespace
