// Reels made by the real ffmpeg from a fixture video and checked with ffprobe and ffmpeg's own
// picture comparison: the length, the chapters, and each chapter's first picture.
#include "reel/ReelMaker.h"
#include "reel/TitleBand.h"
#include "support/ProcessOutput.h"

#include <QCoroTask>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// The pictures a reel is compared with.
const QString kVideo = fixture("match25.mp4");
constexpr double kFrame = 1.0 / 25;

// How alike the reel's picture at `reelAt` and the video's at `videoAt` are in one band of the
// picture, from `top` to `bottom` as fractions of its height (PSNR, dB).
double likeness(const QString &reel, double reelAt, double videoAt, double top, double bottom)
{
    return bandLikeness(reel, reelAt, kVideo, videoAt, top, bottom);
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
                Micros videoLength = 30s,
                const QString &video = kVideo)
{
    return QCoro::waitFor(maker.make(video, std::move(clips), output, videoLength));
}

// A reel of the match's MP4, and of the same match as a transport stream, as a recording is while
// it grows: ffmpeg's seek in one lands on the next key frame (two seconds apart here), yet its reel
// holds the same pictures. The clips start between key frames.
class ReelOf : public testing::TestWithParam<const char *>
{};

TEST_P(ReelOf, OneFileOfTheClipsWithTheirTitlesAsChaptersAndTheirPicturesAtEachStart)
{
    QTemporaryDir dir;
    const ReelMaker maker("ffmpeg");
    // Quotes, colons, a backslash, FFMETADATA's own characters and scripts other than Latin.
    const std::vector<ReelClip> clips{
        {3s, 6s, QStringLiteral("Shot \u00B7 Goal, Counter \u00B7 0:02"), false},
        {11s,
         Micros{15'500'000},
         QStringLiteral("Tembakan: \"kiri\" \u2014 \u00F1 \u65E5\u672C"),
         true},
        {21s, 24s, QStringLiteral("press=#1; it's 50% \\ done"), false},
    };
    std::vector<ReelProgress> progress;
    const ReelResult result
        = QCoro::waitFor(maker.make(fixture(GetParam()),
                                    clips,
                                    dir.filePath("reel.mp4"),
                                    30s,
                                    [&progress](const ReelProgress &p) { progress.push_back(p); }));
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
    EXPECT_LT(likeness(dir.filePath("reel.mp4"), chapterStart[2], 21.0, 0, 0.7), 15)
        << "the fade starts from black";
    EXPECT_TRUE(QDir(dir.path()).entryList({".kavrin-reel-*"}, QDir::Dirs | QDir::Hidden).isEmpty())
        << "the work folder is gone";
}

// A clip with a still in a reel: its part plays the clip and the hold, the held frames are the
// still's frame with the drawing over it, and the next chapter starts that much later.
TEST_P(ReelOf, AClipsStillIsHeldWithItsDrawingAndTheChaptersFollow)
{
    QTemporaryDir dir;
    const ReelMaker maker("ffmpeg");
    ReelClip drawn{11s, 15s, QStringLiteral("Tutup jalur"), false};
    drawn.stills
        = {Still{13'040ms,
                 2s,
                 {Drawing{Drawing::Shape::line, {{0.05, 0.5}, {0.95, 0.5}}, 0xFFFF0000, 40.0}}}};
    const std::vector<ReelClip> clips{drawn, {21s, 23s, QStringLiteral("Next"), false}};
    const ReelResult result
        = make(maker, clips, dir.filePath("reel.mp4"), 30s, fixture(GetParam()));
    ASSERT_EQ(result.end, ReelResult::End::made) << result.log.toStdString();

    const QJsonObject reel = probe(dir.filePath("reel.mp4"));
    const double duration = reel["format"].toObject()["duration"].toString().toDouble();
    EXPECT_NEAR(duration, 4.0 + 2.0 + 2.0, 3 * kFrame) << "the clips and the hold";
    const QJsonArray chapters = reel["chapters"].toArray();
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_NEAR(chapters[1].toObject()["start_time"].toString().toDouble(), 6.0, kFrame);

    // Inside the hold (2.04 s to 4.04 s into the reel): the still's frame, the line over it.
    // The band laid over the clip's start passes the picture through a second overlay, which
    // costs a few dB: the held frame is told from its neighbours by being clearly the closest.
    const QString made = dir.filePath("reel.mp4");
    const double still = likeness(made, 3.5, 13.04, 0.0, 0.3);
    EXPECT_GT(still, likeness(made, 3.5, 12.96, 0.0, 0.3) + 3) << "the still's frame";
    EXPECT_GT(still, likeness(made, 3.5, 13.08, 0.0, 0.3) + 3) << "the still's frame";
    EXPECT_LT(likeness(dir.filePath("reel.mp4"), 3.5, 13.04, 0.45, 0.55), 20) << "the line drawn";
    EXPECT_GT(likeness(dir.filePath("reel.mp4"), 5.0, 14.0, 0.0, 0.7), 30)
        << "then the clip plays on";
}

INSTANTIATE_TEST_SUITE_P(Videos,
                         ReelOf,
                         testing::Values("match25.mp4", "match25.ts"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return QString::fromUtf8(info.param).endsWith(".ts")
                                        ? std::string("TransportStream")
                                        : std::string("Mp4");
                         });

// One picture of `video` at `at` seconds, as the reel's player shows it.
QImage frameAt(const QString &video, double at, const QString &png)
{
    processOutput("ffmpeg",
                  {"-y",
                   "-hide_banner",
                   "-loglevel",
                   "error",
                   "-ss",
                   QString::number(at, 'f', 3),
                   "-i",
                   video,
                   "-frames:v",
                   "1",
                   png});
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The mean difference of two pictures over `area`, per colour channel (0-255).
double difference(const QImage &a, const QImage &b, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                   + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * area.width() * area.height());
}

// Where a band draws anything.
QRect drawnArea(const QImage &band)
{
    QRect area;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            if (qAlpha(band.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Titles reach ffmpeg as pictures the program drew: nothing in them is read as filter syntax, any
// script the system has a font for is drawn, and a long one stays inside the picture.
TEST(Reel, TitlesAreDrawnAsTypedInAnyScriptAndALongOneStaysInsideThePicture)
{
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        << "the test machine has a CJK font";
    QTemporaryDir dir;
    const ReelMaker maker("ffmpeg");
    const std::vector<ReelClip> clips{
        {2s, 6s, QStringLiteral("100% effort: %{pts} back\\n"), false},
        {8s,
         12s,
         QStringLiteral("\u53CD\u51FB \u00B7 \u5F8C\u534A\u306E\u30AB\u30A6\u30F3\u30BF\u30FC"),
         false},
        {14s,
         18s,
         QStringLiteral("Pressing high, then the pivot drops ").repeated(6).left(200),
         false},
    };
    const ReelResult result = make(maker, clips, dir.filePath("titles.mp4"));
    ASSERT_EQ(result.end, ReelResult::End::made) << result.log.toStdString();
    const QJsonArray chapters = probe(dir.filePath("titles.mp4"))["chapters"].toArray();
    ASSERT_EQ(chapters.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(clips[i].title.toStdString());
        EXPECT_EQ(chapters[i].toObject()["tags"].toObject()["title"].toString(), clips[i].title)
            << "chapters as typed";
        const double into = 1.0;
        const double reelAt = chapters[i].toObject()["start_time"].toString().toDouble() + into;
        const QImage reel = frameAt(dir.filePath("titles.mp4"), reelAt, dir.filePath("reel.png"));
        const QImage source
            = frameAt(kVideo, toSeconds(clips[i].start) + into, dir.filePath("source.png"));
        ASSERT_FALSE(reel.isNull());
        ASSERT_EQ(reel.size(), source.size());
        const QImage band = TitleBand::render(clips[i].title, source.size());
        const QRect area = drawnArea(band);
        ASSERT_FALSE(area.isEmpty());
        EXPECT_GE(area.left(), source.width() / 20) << "inside the picture, with a margin";
        EXPECT_LE(area.right(), source.width() - source.width() / 20);
        QImage expected = source;
        QPainter(&expected).drawImage(0, 0, band);
        EXPECT_GT(difference(reel, source, area), 20.0) << "the band is drawn";
        EXPECT_LT(difference(reel, expected, area), 6.0) << "it is the program's own band";
    }
    // The long title takes two lines across the band's width (shrunk, then cut short with "…"),
    // where the short ones take one.
    const QRect oneLine = drawnArea(TitleBand::render(clips[0].title, {1280, 720}));
    const QRect twoLines = drawnArea(TitleBand::render(clips[2].title, {1280, 720}));
    EXPECT_GT(twoLines.height(), oneLine.height() * 11 / 10);
    EXPECT_GT(twoLines.width(), 1280 * 3 / 4);
}

TEST(Reel, AVideoThatEndsBeforeAClipAndAMissingFfmpeg)
{
    QTemporaryDir dir;
    const ReelMaker maker("ffmpeg");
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

    const ReelMaker missing(dir.filePath("no-ffmpeg-here"));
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
    const ReelMaker maker("ffmpeg");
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
