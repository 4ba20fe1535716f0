// "kavrin --bench" run as the real program, as a user would start it, on fixture videos.
#include "app/JsonText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What one run of the program left behind. The tests compare the text as well as the code, so the
// two output streams are kept apart.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Without a display, and with a search path that holds only what `tools` lists.
ProgramRun runKavrin(const QStringList &arguments, const QString &searchPath)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("PATH"), searchPath);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAVRIN_PROGRAM), arguments);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A run that exceeds three minutes is marked as failed and whatever it wrote is still
    // returned.
    EXPECT_TRUE(process.waitForFinished(180'000));
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A folder on the search path with links to the named programs only.
QString pathWith(const QTemporaryDir &dir, const QStringList &tools)
{
    const QString bin = dir.filePath(QStringLiteral("bin"));
    // The links get a subfolder of their own, so that a listing of the files in `dir` does not
    // count them.
    QDir().mkpath(bin);
    // With no tools named the folder stays empty, and a program that looks for ffmpeg or ffprobe
    // on this path finds neither.
    for (const QString &tool : tools)
        QFile::link(QStringLiteral("/usr/bin/") + tool, QDir(bin).filePath(tool));
    return bin;
}

// A copy of a fixture in its own folder, since the results are written beside the video.
QString videoIn(const QTemporaryDir &dir, const char *fixture)
{
    const QString copy = dir.filePath(QString::fromLatin1(fixture));
    QFile::copy(QStringLiteral(KAVRIN_FIXTURE_VIDEOS "/") + QString::fromLatin1(fixture), copy);
    // The copy keeps the fixture's name; the tests look for this same path in the program's
    // output.
    return copy;
}

// The names in the order the object yields them. The expected lists are not alphabetical, so the
// comparisons count on Json keeping the order of the file; a key that is added, dropped, renamed
// or moved fails them.
std::vector<std::string> keys(const Json &object)
{
    std::vector<std::string> names;
    for (const auto &[key, value] : object.items())
        names.push_back(key);
    return names;
}

// A file that does not open fails the test here. Text that does not parse becomes a null Json
// instead, which then fails the caller's comparisons.
Json readJson(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return parseJsonText(file.readAll().toStdString()).value_or(Json());
}

// Shared by the control run and the full run: both must write the same fields, whatever the mode
// or the tools at hand.
const std::vector<std::string> kSeekKeys{"hrSeek",
                                         "fps",
                                         "frameMs",
                                         "samples",
                                         "landingErrorP50",
                                         "landingErrorMax",
                                         "settledErrorP50",
                                         "settledErrorMax",
                                         "frameErrorP50",
                                         "frameErrorMax",
                                         "frameErrorSamples",
                                         "frameErrorSource",
                                         "seeks",
                                         "latencyP50",
                                         "latencyP95",
                                         "pass"};

// Covers a path left out, with and without --control, a path that names no file, and a path that
// names a folder. All four must give the same message and exit code.
TEST(CommandLineBench, WithoutAVideoItPrintsTheUsageAndExitsWithTwo)
{
    QTemporaryDir dir;
    // No tools are linked, so the refusal cannot depend on finding one.
    const QString path = pathWith(dir, {});
    const std::vector<QStringList> cases{{"--bench"},
                                         {"--control", "--bench"},
                                         {"--bench", dir.filePath("missing.mp4")},
                                         {"--bench", dir.path()}};
    for (const QStringList &arguments : cases) {
        const ProgramRun run = runKavrin(arguments, path);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, "usage: kavrin --bench <path-to-match-video>\n");
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Only files are counted, so the `bin` folder that pathWith() made does not disturb the zero.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0) << "nothing is written";
}

// One fixture does not open as media at all, the other opens but has only sound; each must be
// reported with its own reason.
TEST(CommandLineBench, AFileWithoutAPictureStopsWithTheReasonAndExitsWithOne)
{
    struct Case
    {
        const char *fixture;
        const char *reason;
    };
    const std::vector<Case> cases{{"not-a-video.mp4", "the file does not open: "},
                                  {"audio-only.m4a", "the file holds no video stream"}};
    for (const Case &c : cases) {
        // A new folder for each case, so a result file left by one cannot be mistaken for the
        // other's.
        QTemporaryDir dir;
        const QString video = videoIn(dir, c.fixture);
        // Both tools are on the path, so the failure can only come from the file itself.
        const ProgramRun run = runKavrin({"--bench", video}, pathWith(dir, {"ffmpeg", "ffprobe"}));
        EXPECT_EQ(run.exitCode, 1) << c.fixture;
        // Only the start is compared: the first reason ends in a colon, and the detail after it is
        // left open.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("cannot benchmark %1: %2")
                                           .arg(QDir::toNativeSeparators(video), c.reason)))
            << c.fixture << ": " << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("TEST 2")) << c.fixture << ": nothing more is measured";
        EXPECT_EQ(QDir(dir.path()).entryList({"kavrin_bench_*.json"}, QDir::Files).size(), 0)
            << c.fixture;
    }
}

// The control run seeks to key frames on purpose and must come out badly; if it passed, the
// measurement could not tell exact seeks from coarse ones.
TEST(CommandLineBench, AControlRunMeasuresOnlySeeksWithoutTheExactSeekOptions)
{
    QTemporaryDir dir;
    const QString video = videoIn(dir, "match2997.mp4");
    const ProgramRun run = runKavrin({"--control", "--bench", video}, pathWith(dir, {"ffprobe"}));
    // ASSERT, since everything after this reads output and a file that a failed run may not have
    // produced.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Kavrin spike benchmark\nfile: " + video + "  ("));
    EXPECT_TRUE(run.out.contains(
        "\n*** CONTROL RUN: hr-seek deliberately DISABLED, seeks to key frames ***\n\n"));
    EXPECT_TRUE(run.out.contains("  duration 30s, 29.97 fps (1 frame = 33ms), hr-seek=OFF\n"))
        << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("TEST 2"));
    // The control result has a file name of its own, so it does not overwrite the result of a full
    // run on the same video.
    const QString written = QDir(dir.path()).filePath("kavrin_bench_control.json");
    EXPECT_TRUE(run.out.endsWith("wrote " + written + "\n"));

    const Json result = readJson(written);
    // No "sync" or "export" key: the control run leaves those tests out altogether.
    EXPECT_EQ(keys(result), (std::vector<std::string>{"file", "ranAt", "control", "seek"}));
    EXPECT_EQ(keys(result["seek"]), kSeekKeys);
    EXPECT_EQ(result["control"], true);
    EXPECT_EQ(result["seek"]["hrSeek"], false);
    // 30000/1001 frames a second is 1001/30 = 33.37 ms a frame, written as the whole number 33.
    EXPECT_EQ(result["seek"]["frameMs"], 33) << "ffprobe's 30000/1001";
    EXPECT_EQ(result["seek"]["samples"], 20);
    EXPECT_EQ(result["seek"]["seeks"], "keyframes");
    EXPECT_NE(result["seek"]["frameErrorSource"], "none");
    // Key frames 50 frames apart are about 1670 ms apart, so a seek that stops at one usually
    // misses by far more than the 66 ms asked for here.
    EXPECT_GT(result["seek"]["frameErrorP50"].get<int>(), 2 * 33)
        << "key frames 50 frames apart: the control shows what exact seeking buys";
    // False although the exit code was 0: a poor verdict is a result, not a failed run.
    EXPECT_EQ(result["seek"]["pass"], false);
}

// With an empty search path the frame rate has to come from the container and the export test has
// nothing to cut with, yet the run ends with 0 and a complete file. The extra "--unknown" shows
// that an option the program does not know does not stop it.
TEST(CommandLineBench, AFullRunWithoutFfmpegOrFfprobeFallsBackAndStillWritesItsFile)
{
    QTemporaryDir dir;
    const QString video = videoIn(dir, "match25.mp4");
    const ProgramRun run = runKavrin({"--bench", video, "--unknown"}, pathWith(dir, {}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each fragment is looked for on its own, so this checks that the lines are there, not their
    // order. The last one spans several lines and pins the wording that follows a missing ffmpeg.
    for (const char *line : {"--- TEST 1: seek accuracy and latency ---\n",
                             "  fps from container-fps = 25.0\n",
                             "hr-seek=on\n",
                             "  samples        20/20\n",
                             "--- TEST 2: multi-source sync ---\n",
                             "  duration       15s of playback, sampled every 250ms\n",
                             "--- TEST 3: clip export ---\n  ffmpeg NOT FOUND\n"
                             "  VERDICT        FAIL (no ffmpeg)\n\n"}) {
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(line))) << line << run.out.toStdString();
    }
    const QString written = QDir(dir.path()).filePath("kavrin_bench_result.json");
    EXPECT_TRUE(run.out.endsWith("\n\nwrote " + written + "\n"));

    const Json result = readJson(written);
    EXPECT_EQ(keys(result),
              (std::vector<std::string>{"file", "ranAt", "control", "seek", "sync", "export"}));
    EXPECT_EQ(keys(result["seek"]), kSeekKeys);
    EXPECT_EQ(keys(result["sync"]),
              (std::vector<std::string>{"driftP50", "driftMax", "corrections", "pass"}));
    // The whole object is compared, so the entry may hold nothing beyond the verdict and its
    // reason.
    EXPECT_EQ(result["export"], Json({{"pass", false}, {"reason", "ffmpeg not found"}}));
    EXPECT_EQ(result["seek"]["fps"], 25.0);
    // Guards the next check: a median of no samples would say nothing about accuracy.
    EXPECT_GT(result["seek"]["frameErrorSamples"].get<int>(), 0);
    // One frame at 25 fps lasts 1000 / 25 = 40 ms.
    EXPECT_LE(result["seek"]["frameErrorP50"].get<int>(), 40) << "exact seeks land in a frame";
    EXPECT_EQ(result["seek"]["seeks"], "exact");
    EXPECT_NE(result["seek"]["frameErrorSource"], "none");
}

// Here ffmpeg is present and the cuts are made, so the failing verdict comes from the video's
// length and not from a missing tool.
TEST(CommandLineBench, TheExportTestCutsWithFfmpegAndFailsAVideoTooShortForItsRange)
{
    QTemporaryDir dir;
    const QString video = videoIn(dir, "silent25.mp4");
    const ProgramRun run = runKavrin({"--bench", video}, pathWith(dir, {"ffmpeg", "ffprobe"}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("\n  ffmpeg version ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\n  crf 18        "));
    EXPECT_TRUE(run.out.contains("\n  stream copy   "));
    // The fixture lasts 10 seconds while the cut would end at 10:20. The text stops before the
    // measured size, which varies with the encoder.
    EXPECT_TRUE(run.out.contains(
        "  (The video ends at 0:10, before this cut does (10:20): the cut would be short and its "
        "size per minute wrong. Start earlier.)\n"
        "  VERDICT        FAIL  (crf 21 = "));
    const Json exported = readJson(QDir(dir.path()).filePath("kavrin_bench_result.json"))["export"];
    EXPECT_EQ(keys(exported),
              (std::vector<std::string>{"runs", "streamCopyMB", "streamCopyMs", "pass"}));
    // ASSERT, because the lines below index into the list, and reading an element that is not
    // there would be undefined.
    ASSERT_EQ(exported["runs"].size(), 3u);
    EXPECT_EQ(
        keys(exported["runs"][0]),
        (std::vector<std::string>{"crf", "megabytes", "mbPerMinute", "elapsedMs", "rtf", "ok"}));
    EXPECT_EQ(exported["runs"][1]["crf"], 21);
    EXPECT_EQ(exported["pass"], false);
    // The cuts stay on disk beside the video after the run, in a folder of their own.
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("kavrin_spike_out/crf24.mp4")));
}

} // namespace
