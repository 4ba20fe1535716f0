// Cuts with the real ffmpeg on fixture videos, checked with ffprobe and ffmpeg's own comparison.
#include "export/FfmpegCutter.h"
#include "support/ProcessOutput.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Names are read as UTF-8, which lets a test ask for a fixture with accents such as "match with
// spaces ñ é.mp4".
QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// How alike the first frame of `cut` and the source's frame at `seconds` are (PSNR, dB).
double firstFrameLikeness(const QString &cut, const QString &source, double seconds)
{
    // The -ss stands after the first input and before the second, so it seeks in the source alone
    // and the cut is read from its very start. Both frames go through the psnr filter, and the
    // null output throws the picture away: the likeness is found in the log, not in a file.
    const QString log = processOutput("ffmpeg",
                                      {"-hide_banner",
                                       "-i",
                                       cut,
                                       "-ss",
                                       QString::number(seconds, 'f', 3),
                                       "-i",
                                       source,
                                       "-frames:v",
                                       "1",
                                       "-lavfi",
                                       "[0:v][1:v]psnr",
                                       "-f",
                                       "null",
                                       "-"});
    return psnrIn(log);
}

// `cut` holds `frames` frames, and its first is the fixture's frame at `seconds`, not a
// neighbour.
void expectCutFrom(const QString &cut, double seconds, const char *frames)
{
    // With -count_frames ffprobe decodes the stream and counts what came out, so the check does
    // not lean on a number the container declares. The csv=p=0 format prints the bare value, which
    // is why it can be compared as text.
    const QString counted = processOutput("ffprobe",
                                          {"-v",
                                           "error",
                                           "-select_streams",
                                           "v:0",
                                           "-count_frames",
                                           "-show_entries",
                                           "stream=nb_read_frames",
                                           "-of",
                                           "csv=p=0",
                                           cut});
    EXPECT_EQ(counted.trimmed(), frames);
    const double exact = firstFrameLikeness(cut, fixture("match25.mp4"), seconds);
    // One frame lasts 0.04 s at 25 frames a second. The cut may be re-encoded with loss, so no
    // fixed likeness is demanded; the right frame has to beat both of its neighbours. A cut that
    // began one frame late would resemble the frame at seconds + 0.04 more and fail here.
    EXPECT_GT(exact, firstFrameLikeness(cut, fixture("match25.mp4"), seconds - 0.04));
    EXPECT_GT(exact, firstFrameLikeness(cut, fixture("match25.mp4"), seconds + 0.04));
}

TEST(FfmpegCutter, CutTimesAreTruncatedToTheMillisecond)
{
    // 3'725'500'000 µs is 3725.5 s, which is 1 h, 2 min and 5.5 s. 999'999 µs would become a full
    // second if it were rounded, but has to stay at 999 ms. Hours do not wrap at a day: 360'000 s
    // is written as 100 hours, three digits wide.
    const std::pair<Micros, const char *> cases[] = {
        {Micros{65'250'000}, "00:01:05.250"},
        {Micros{3'725'500'000}, "01:02:05.500"},
        {Micros{400}, "00:00:00.000"},
        {Micros{999'999}, "00:00:00.999"},
        {Micros{360'000'000'000}, "100:00:00.000"},
        {Micros{0}, "00:00:00.000"},
    };
    for (const auto &[d, text] : cases)
        EXPECT_EQ(formatCutTime(d), text) << d.count();
}

TEST(FfmpegCutter, ArgumentListsAreExactlyTheTwoModes)
{
    // The end is given as a time, but ffmpeg receives a length: 18 s less 10 s becomes -t
    // 00:00:08.000. The space in the input's name needs no quoting, since the path stays one
    // element of the list.
    const QStringList exact = FfmpegCutter::cutArguments(
        10s, 18s, "/v/in put.mp4", "/out/001.mp4", 21, "veryfast", false);
    // Joining the list checks the order as well as the words. Order matters to ffmpeg: -ss ahead
    // of -i seeks in the input, and an option placed after the output's name would not apply to
    // it.
    EXPECT_EQ(exact.join('|'),
              "-y|-hide_banner|-ss|00:00:10.000|-i|/v/in put.mp4|-t|00:00:08.000|-c:v|libx264|"
              "-crf|21|-preset|veryfast|-pix_fmt|yuv420p|-g|50|-movflags|+faststart|-c:a|aac|"
              "-b:a|128k|/out/001.mp4");
    // A copy encodes nothing, so the quality 0 and the preset "slow" passed here must leave no
    // trace in the arguments.
    const QStringList copy
        = FfmpegCutter::cutArguments(10s, 18s, "/v/in.mp4", "/out/001.mp4", 0, "slow", true);
    EXPECT_EQ(copy.join('|'),
              "-y|-hide_banner|-ss|00:00:10.000|-i|/v/in.mp4|-t|00:00:08.000|-c|copy|"
              "-avoid_negative_ts|make_zero|/out/001.mp4");
    // 0 and 51 are the two ends of x264's usual quality scale, and both must pass through
    // unchanged. contains() compares whole elements, so the "0" is not found by accident inside
    // "00:00:00.000".
    for (int crf : {0, 51})
        EXPECT_TRUE(FfmpegCutter::cutArguments(0s, 1s, "/a", "/b", crf, "veryfast", false)
                        .contains(QString::number(crf)));

    // A path that could read as an option or a protocol is named from the root instead.
    const QStringList relative
        = FfmpegCutter::cutArguments(0s, 1s, "-x.mp4", "concat:a.mp4", 21, "veryfast", false);
    // Index 5 is the input's path, after -y, -hide_banner, -ss, the time and -i. A change that
    // adds an argument before it has to move this index too.
    EXPECT_EQ(relative[5], QDir::current().absoluteFilePath("-x.mp4"));
    EXPECT_EQ(relative.last(), QDir::current().absoluteFilePath("concat:a.mp4"));
}

TEST(FfmpegCutter, FindsFfmpegBesideTheProgramOrLeavesItToThePath)
{
    QTemporaryDir dir;
    // With nothing in the folder the bare name comes back, which leaves the search to the PATH
    // when the process is started.
    EXPECT_EQ(locateFfmpegIn(dir.path()), "ffmpeg");
    QFile beside(dir.filePath("ffmpeg"));
    // Opening for writing creates an empty file, and that is enough: the lookup goes by the file
    // being there, not by what it holds.
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(locateFfmpegIn(dir.path()), QDir(dir.path()).absoluteFilePath("ffmpeg"));
    // This holds as long as the build puts no ffmpeg into the test program's own folder.
    EXPECT_EQ(locateFfmpeg(), "ffmpeg") << "none beside the test program";
}

TEST(FfmpegCutter, VersionIsTheBannersFirstLineOrNothing)
{
    // waitFor runs an event loop until the coroutine has finished, so the test can stay a plain
    // function and read the result directly.
    const auto version = QCoro::waitFor(FfmpegCutter("ffmpeg").version());
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->startsWith("ffmpeg version")) << version->toStdString();
    // A program that cannot be started gives an empty optional rather than an exception or an
    // empty string.
    EXPECT_FALSE(QCoro::waitFor(FfmpegCutter("/nowhere/ffmpeg").version()));
}

// A reel's title bands are drawn at this size: the stored picture's, turned where the file says
// it is shown turned.
TEST(FfmpegCutter, ThePictureSizeIsTheFirstVideoStreamsTurnedWhereItIsShownTurned)
{
    // The line is shaped like ffmpeg's own and carries decoys: 0x1 and 0x31637661 also have digits
    // around an "x", and neither may be taken for the picture's size.
    const char *const stream = "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
                               "yuv420p(tv, bt709, progressive), 1920x1080 [SAR 1:1 DAR 16:9], "
                               "25 fps, 25 tbr, 12800 tbn (default)\n";
    // Each description is a piece of ffmpeg's text and needs no file. A quarter turn swaps the
    // sides, 1920x1080 to 1080x1920, while a half turn leaves them as they are. With an audio
    // stream listed first, the size still has to come from the video stream after it.
    const struct
    {
        const char *what;
        QString description;
        std::optional<QSize> size;
    } cases[] = {
        {"plain", stream, QSize(1920, 1080)},
        {"audio first",
         QString("  Stream #0:0: Audio: aac (LC), 48000 Hz, stereo, fltp, 128 kb/s\n") + stream,
         QSize(1920, 1080)},
        {"a phone turned a quarter",
         QString(stream) + "    Side data:\n      displaymatrix: rotation of -90.00 degrees\n",
         QSize(1080, 1920)},
        {"turned upside down",
         QString(stream) + "    Side data:\n      displaymatrix: rotation of 180.00 degrees\n",
         QSize(1920, 1080)},
        {"no video", "  Stream #0:0: Audio: aac (LC), 48000 Hz, stereo\n", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FfmpegCutter::pictureSizeIn(c.description), c.size) << c.what;

    const FfmpegCutter cutter("ffmpeg");
    // The same reading with real files. A file without a picture and an ffmpeg that does not start
    // both give nothing, so a caller cannot tell the two apart by this result.
    EXPECT_EQ(QCoro::waitFor(cutter.pictureSize(fixture("match25.mp4"))), QSize(640, 360));
    EXPECT_EQ(QCoro::waitFor(cutter.pictureSize(fixture("audio-only.m4a"))), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(FfmpegCutter("/nowhere/ffmpeg").pictureSize(fixture("match25.mp4"))),
              std::nullopt);
}

TEST(FfmpegCutter, AnExactCutHoldsEveryFrameFromTheRequestedTime)
{
    QTemporaryDir dir;
    // Both the output's and the input's names hold spaces and accents, so this run also shows that
    // such paths reach ffmpeg whole.
    const QString out = dir.filePath("exact cut é.mp4");
    // 10.04 s is one frame past 10 s, so a start that slipped to a full second would be noticed.
    // Quality and preset are left to their defaults, which the label below spells out as 21 and
    // veryfast.
    const CutResult result = QCoro::waitFor(
        FfmpegCutter("ffmpeg").cut(10'040ms, 18'040ms, fixture("match with spaces ñ é.mp4"), out));
    ASSERT_TRUE(result.ok) << result.log.toStdString();
    EXPECT_EQ(result.outputPath, out);
    EXPECT_EQ(result.bytes, QFileInfo(out).size());
    EXPECT_EQ(result.modeLabel, "x264 crf 21 / veryfast");
    EXPECT_EQ(result.length, 8s);
    EXPECT_GT(result.elapsed.count(), 0);

    // Eight seconds at 25 frames a second are 200 frames. The comparison is made with match25.mp4
    // though the cut came from the other fixture, so the two must show the same pictures.
    expectCutFrom(out, 10.04, "200");
}

// ffmpeg's seek in a transport stream (a recording under way) lands on the key frame after the
// point asked for: without the lead the cut below starts at 12 s, a second late.
TEST(FfmpegCutter, ACutOfATransportStreamStartsAtItsTimeNotAtTheNextKeyFrame)
{
    const FfmpegCutter cutter("ffmpeg");
    const FfmpegCutter::Description stream = QCoro::waitFor(cutter.describe(fixture("match25.ts")));
    // The lead is the longest gap between key frames plus one frame: 2 s and 40 ms. An MP4 needs
    // none, as the next check shows.
    EXPECT_EQ(stream.seekLead.lead, 2'040ms) << "key frames 2 s apart, and a frame";
    EXPECT_EQ(QCoro::waitFor(cutter.describe(fixture("match25.mp4"))).seekLead.lead, 0s);

    QTemporaryDir dir;
    const QString out = dir.filePath("from the stream.mp4");
    // The sound's description and the lead found by describe() are handed on to the cut, so
    // describe() has to run first. Taking 2.04 s off 11.04 s gives 9 s, and even a seek that lands
    // on the following key frame, at 10 s, is still ahead of the wanted picture.
    const CutResult result = QCoro::waitFor(cutter.cut(11'040ms,
                                                       15'040ms,
                                                       fixture("match25.ts"),
                                                       out,
                                                       21,
                                                       "veryfast",
                                                       false,
                                                       nullptr,
                                                       {{}, stream.audio},
                                                       stream.seekLead));
    ASSERT_TRUE(result.ok) << result.log.toStdString();
    expectCutFrom(out, 11.04, "100");
    // expectCutFrom() looks at the picture alone, so the sound's length is asked for separately.
    // Otherwise a lead that was taken off the video but left in the audio would go unnoticed.
    const QString sound = processOutput("ffprobe",
                                        {"-v",
                                         "error",
                                         "-select_streams",
                                         "a:0",
                                         "-show_entries",
                                         "stream=duration",
                                         "-of",
                                         "csv=p=0",
                                         out});
    // AAC comes in blocks of fixed length, so the sound cannot be expected to end at exactly 4 s.
    EXPECT_NEAR(sound.trimmed().toDouble(), 4.0, 0.05) << "the sound is cut with the picture";
}

TEST(FfmpegCutter, AKeyFrameLeadIsTheLongestIntervalListed)
{
    // framecrc's lines: stream, dts, pts, duration, size, hash, then flags unless a key frame.
    const auto packet = [](qint64 pts, bool key) {
        // The first arg() fills both %1 places, giving dts and pts the same value. The second adds
        // either nothing, which marks a key frame, or the flags field of an ordinary packet.
        return QStringLiteral("0, %1, %1, 3600, 100, 0x0%2\n")
            .arg(pts)
            .arg(key ? QString() : QStringLiteral(", F=0x0"));
    };
    const auto listing = [&](std::initializer_list<std::pair<qint64, bool>> packets) {
        // The "#tb" line gives the unit of the times below it: at 1/90000, a pts of 180000 is 2 s
        // and a duration of 3600 is 40 ms.
        QString text = QStringLiteral("#software: Lavf59\n#tb 0: 1/90000\n#media_type 0: video\n");
        for (const auto &[pts, key] : packets)
            text += packet(pts, key);
        return text;
    };
    // In "the longest" the key frames lie 2, 4 and 2 s apart, so the lead is 4 s plus the 40 ms of
    // a frame. With a single key frame the interval has no known end, and the last packet stands
    // in for it: 270000 ticks are 3 s, plus 40 ms. Without a time base the ticks mean nothing, and
    // the lead is zero.
    const struct
    {
        const char *what;
        QString framecrc;
        Micros lead;
    } cases[] = {
        {"even", listing({{0, true}, {90000, false}, {180000, true}, {360000, true}}), 2'040ms},
        {"the longest",
         listing({{0, true}, {180000, true}, {540000, true}, {720000, true}}),
         4'040ms},
        {"one key frame: all that was listed",
         listing({{0, true}, {90000, false}, {270000, false}}),
         3'040ms},
        {"no time base", QStringLiteral("0, 0, 0, 3600, 100, 0x0\n"), 0s},
        {"nothing", QString(), 0s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keyFrameLead(c.framecrc), c.lead) << c.what;

    // The answer must come from the format's name and not from the file's: the last case has
    // "mpegts" in its path but is Matroska.
    EXPECT_TRUE(seeksPastThePoint("Input #0, mpegts, from 'recording.ts':"));
    EXPECT_TRUE(seeksPastThePoint("Input #0, mpeg, from 'match.mpg':"));
    EXPECT_FALSE(seeksPastThePoint("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'match.mp4':"));
    EXPECT_FALSE(seeksPastThePoint("Input #0, matroska,webm, from 'mpegts.mkv':"));
}

TEST(FfmpegCutter, AFastCutCopiesFromAKeyFrame)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("copy.mp4");
    // The final true asks for a copy; the quality and preset before it are there to reach that
    // parameter.
    const CutResult result = QCoro::waitFor(
        FfmpegCutter("ffmpeg").cut(3s, 9s, fixture("match25.mp4"), out, 21, "veryfast", true));
    ASSERT_TRUE(result.ok) << result.log.toStdString();
    EXPECT_EQ(result.modeLabel, "stream copy");
    // The interval "%+#1" stops ffprobe after the first packet, whose flags begin with "K" when it
    // is a key frame. A copy that began on another frame could not be decoded from its start.
    const QString flags = processOutput("ffprobe",
                                        {"-v",
                                         "error",
                                         "-select_streams",
                                         "v:0",
                                         "-show_entries",
                                         "packet=flags",
                                         "-of",
                                         "csv=p=0",
                                         "-read_intervals",
                                         "%+#1",
                                         out});
    EXPECT_TRUE(flags.trimmed().startsWith("K")) << flags.toStdString();
    // The source has a key frame every 2 s, so the copy starts at 2 s, not 3 s.
    EXPECT_GT(firstFrameLikeness(out, fixture("match25.mp4"), 2.0),
              firstFrameLikeness(out, fixture("match25.mp4"), 3.0));
}

TEST(FfmpegCutter, FailuresAreFoldedIntoTheResult)
{
    QTemporaryDir dir;
    // A launch that fails does not throw: the caller receives a result with ok unset, no bytes and
    // the reason in the log.
    const CutResult missing = QCoro::waitFor(
        FfmpegCutter("/nowhere/ffmpeg").cut(0s, 1s, fixture("match25.mp4"), dir.filePath("a.mp4")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.bytes, 0);
    EXPECT_TRUE(missing.log.startsWith("Could not launch ffmpeg: ")) << missing.log.toStdString();
    EXPECT_EQ(missing.modeLabel, "x264 crf 21");

    const CutResult notVideo = QCoro::waitFor(
        FfmpegCutter("ffmpeg").cut(0s, 1s, fixture("not-a-video.mp4"), dir.filePath("b.mp4")));
    EXPECT_FALSE(notVideo.ok);
    EXPECT_FALSE(notVideo.log.isEmpty());

    // Exit code 0 and nothing written is a failure too.
    const CutResult silent = QCoro::waitFor(
        FfmpegCutter("true").cut(0s, 1s, fixture("match25.mp4"), dir.filePath("c.mp4")));
    EXPECT_FALSE(silent.ok);
    EXPECT_EQ(silent.bytes, 0);

    const CutResult chatty
        = QCoro::waitFor(FfmpegCutter(KAVRIN_CHATTY_FFMPEG)
                             .cut(0s, 1s, fixture("match25.mp4"), dir.filePath("d.mp4")));
    EXPECT_FALSE(chatty.ok);
    // The log is held to the last twelve lines, 29 to 40, in the order they were printed and with
    // no line break at the end.
    QStringList expected;
    for (int i = 29; i <= 40; ++i)
        expected << QStringLiteral("line %1").arg(i);
    EXPECT_EQ(chatty.log, expected.join('\n'));
    // An ordinary failure must not be reported as a full disk.
    EXPECT_FALSE(chatty.diskFull);

    // The kernel's full device stands in for a full disk: the clip says so and leaves nothing.
    const QString full = dir.filePath("full.mp4");
    // The link gives the device a path inside the temporary folder, so that removing the failed
    // clip takes away the link and not the device.
    ASSERT_TRUE(QFile::link("/dev/full", full));
    const CutResult noSpace
        = QCoro::waitFor(FfmpegCutter("ffmpeg").cut(0s, 5s, fixture("match25.mp4"), full));
    EXPECT_FALSE(noSpace.ok);
    EXPECT_TRUE(noSpace.diskFull) << noSpace.log.toStdString();
    EXPECT_EQ(noSpace.bytes, 0);
    // exists() follows a link to its target, so it alone would miss a link left dangling.
    // isSymLink() looks at the link itself.
    EXPECT_FALSE(QFileInfo(full).exists() || QFileInfo(full).isSymLink())
        << "what was written of a failed clip is removed";
}

} // namespace
