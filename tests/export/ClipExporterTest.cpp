// Whole export runs with the real ffmpeg: the clips, "clips.json" and "tags.xlsx", a cancel, and
// runs that cannot do everything.
#include "export/ClipExporter.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// The times in the match and in the video file are set the same, so tests built on this helper do
// not tell the two apart.
ExportItem clip(int number, Micros start, Micros end)
{
    ExportItem item;
    item.number = number;
    item.event.category = "SHOT";
    item.event.start = start;
    item.event.end = end;
    item.tagName = "Shot";
    item.fileStart = start;
    item.fileEnd = end;
    return item;
}

// Each row of the spreadsheet as a spreadsheet library reads it.
// The rows of a sheet of the file as a spreadsheet reader sees them, after its name.
QStringList sheetRows(const QString &path, int sheet = 0)
{
    // The title is printed first and then one line per row. Printing each row with repr keeps a
    // line break inside a cell as a visible \n, so one row stays one line, and an empty cell reads
    // None.
    const QString script = QStringLiteral(
        "import openpyxl, sys\n"
        "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[int(sys.argv[2])]\n"
        "print(sheet.title)\n"
        "for row in sheet.iter_rows(values_only=True):\n"
        "    print(repr(row))\n");
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path, QString::number(sheet)});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Trimming removes the last line break, which would otherwise add an empty row. If the script
    // failed, the split still gives one empty string, so removeFirst has something to remove and
    // the caller gets an empty list.
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split('\n');
    lines.removeFirst();
    return lines;
}

QString sheetName(const QString &path, int sheet)
{
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import openpyxl, sys\n"
                  "print(openpyxl.load_workbook(sys.argv[1]).sheetnames[int(sys.argv[2])])",
                  path,
                  QString::number(sheet)});
    python.waitForFinished(60000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// GoogleTest makes a new object of this class for each test, so each one has its own temporary
// folder, deleted when the test ends. A test changes the members of run before it starts the
// export.
class ClipExport : public testing::Test
{
protected:
    void SetUp() override
    {
        items = {clip(1, 1s, 3s), clip(2, 5s, 6500ms), clip(3, 10s, 12s)};
        // The second clip carries the awkward values: a rating, a star, a note, a label made of
        // punctuation and a label used twice. They are set before the clips are copied into run.
        ExportItem &marked = items[1];
        marked.event.rating = -1;
        marked.event.starred = true;
        // The control character may not appear in an XML 1.0 document, which is what a sheet is
        // stored as. The expected cell has it dropped while the line break after it stays.
        marked.event.note = QStringLiteral("<late> & \"wide\"") + QChar(0x0B) + "\nagain";
        marked.labelIds = {"?", "GOAL", "GOAL"};
        marked.labelNames = {"?!", "Goal", "Goal"};
        run.videoPath = fixture("match25.mp4");
        run.items = items;
        // Neither "out" nor "clips" exists yet, so the export has to make both levels.
        run.folder = dir.filePath("out/clips");
        run.texts = SheetTexts::in(Language::en);
    }
    // Looks in the folder that was asked for. When a run had to choose another one, its files are
    // under the outcome's folder instead.
    QString folderFile(const char *name) const { return QDir(run.folder).filePath(name); }

    QTemporaryDir dir;
    std::vector<ExportItem> items;
    ClipExportRun run;
};

TEST_F(ClipExport, CutsEveryClipAndWritesTheManifestAndTheSheet)
{
    std::vector<int> counts;
    // The count includes the clip just finished, so three clips report 1, 2 and 3.
    run.onResult = [&counts](int count, const CutResult &) {
        counts.push_back(count);
    };
    // waitFor runs an event loop until the task is done, so timers and process signals still
    // arrive while the test waits here.
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    EXPECT_EQ(outcome.problem, ClipExportOutcome::Problem::none);
    ASSERT_EQ(outcome.results.size(), 3u);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    for (const CutResult &result : outcome.results)
        EXPECT_TRUE(result.ok) << result.log.toStdString();
    EXPECT_TRUE(QFile::exists(folderFile("002_Shot_Goal_0m05s.mp4")))
        << "the punctuation label gives no piece; the label added twice one";

    QFile manifestFile(folderFile("clips.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    // The raw text is kept beside the parsed value because the indentation can be checked only
    // there.
    const QString manifest = QString::fromUtf8(manifestFile.readAll());
    const Json parsed = *parseJsonText(manifest.toStdString());
    EXPECT_EQ(parsed["video"], fixture("match25.mp4").toStdString());
    EXPECT_EQ(parsed["mode"], "x264 crf 21");
    // Collected as they come, so the comparison below covers the order of the members as well as
    // their names.
    std::vector<std::string> keys;
    for (const auto &[key, value] : parsed["clips"][1].items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"file",
                                        "ok",
                                        "bytes",
                                        "category",
                                        "descriptors",
                                        "rating",
                                        "starred",
                                        "note",
                                        "fileStartMs",
                                        "fileEndMs",
                                        "matchStartMs",
                                        "matchEndMs"}));
    // The marked clip has 12 members; rating, star and note are the three missing here.
    EXPECT_EQ(parsed["clips"][0].size(), 9u) << "no rating, star or note: left out";
    // The manifest keeps each label as it was given, the repeated one and the punctuation too. The
    // file name and the sheet merge repeats.
    EXPECT_EQ(parsed["clips"][1]["descriptors"].size(), 3u);
    EXPECT_EQ(parsed["clips"][1]["fileEndMs"], 6500);
    EXPECT_TRUE(manifest.startsWith("{\n  \"video\"")) << "two-space indent";

    const QStringList rows = sheetRows(folderFile("tags.xlsx"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0],
              "('No', 'File', 'Tag', 'Labels', 'Start', 'End', 'Duration (s)', 'Rating', "
              "'Star', 'Note')");
    EXPECT_EQ(rows[1],
              "(1, '001_Shot_0m01s.mp4', 'Shot', None, '0:01', '0:03', 2.0, None, None, "
              "None)");
    // The end of 6.5 s is shown as 0:06, cut to the second, while the duration column keeps the
    // half second as 1.5.
    EXPECT_EQ(rows[2].toStdString(),
              "(2, '002_Shot_Goal_0m05s.mp4', 'Shot', '?!, Goal', '0:05', '0:06', 1.5, "
              "'Needs work', '★', '<late> & \"wide\"\\nagain')");
}

// The sheet names only files that were written; the clip that failed is in clips.json with its
// failure.
TEST_F(ClipExport, AClipThatFailedToCutIsLeftOutOfTheSheet)
{
    // The video's part after 20 s cannot be read.
    run.cutter = FfmpegCutter(QStringLiteral(KAVRIN_UNREADABLE_AFTER_20S));
    // The second clip starts at 22 s, inside the unreadable part. The other two end before 20 s
    // and must be cut as usual, the third one even after the failure.
    run.items = {clip(1, 1s, 3s), clip(2, 22s, 24s), clip(3, 10s, 12s)};
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    ASSERT_EQ(outcome.results.size(), 3u);
    ASSERT_FALSE(outcome.results[1].ok);
    const QStringList rows = sheetRows(folderFile("tags.xlsx"));
    // The header and two clips. The third clip keeps its number 3, so the sheet agrees with the
    // file names.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].startsWith("(1, '001_Shot_0m01s.mp4'")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("(3, '003_Shot_0m10s.mp4'")) << rows[2].toStdString();
    // The one that failed is on a sheet of its own, with why.
    EXPECT_EQ(sheetName(folderFile("tags.xlsx"), 1), "Not cut");
    const QStringList notCut = sheetRows(folderFile("tags.xlsx"), 1);
    ASSERT_EQ(notCut.size(), 2);
    EXPECT_EQ(notCut[0], "('No', 'File', 'Tag', 'Start', 'End', 'Why')");
    // The check ends where the reason begins, because that text depends on what ffmpeg reports.
    EXPECT_TRUE(notCut[1].startsWith("(2, '002_Shot_0m22s.mp4', 'Shot', '0:22', '0:24', '"))
        << notCut[1].toStdString();
    QFile manifest(folderFile("clips.json"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const Json parsed = *parseJsonText(manifest.readAll().toStdString());
    // Unlike the sheet, the manifest lists the failed clip in its place, with ok set to false.
    EXPECT_EQ(parsed["clips"].size(), 3u);
    EXPECT_EQ(parsed["clips"][1]["ok"], false);
}

TEST_F(ClipExport, CancelStopsBeforeTheNextClipAndTheFilesHoldWhatWasCut)
{
    int seen = 0;
    // Turns true once two results are in, so the third clip is never begun. The two finished ones
    // are still written to the manifest and the sheet.
    run.cancelled = [&seen] {
        return seen >= 2;
    };
    run.onResult = [&seen](int count, const CutResult &) {
        seen = count;
    };
    run.streamCopy = true;
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    ASSERT_EQ(outcome.results.size(), 2u);
    QFile manifestFile(folderFile("clips.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const Json parsed = *parseJsonText(manifestFile.readAll().toStdString());
    EXPECT_EQ(parsed["mode"], "stream copy");
    EXPECT_EQ(parsed["clips"].size(), 2u);
    EXPECT_TRUE(QFile::exists(folderFile("tags.xlsx")));
}

TEST_F(ClipExport, WithoutFfmpegNothingIsBegun)
{
    // A path with no program behind it: the run has to find this out before it makes the folder.
    run.cutter = FfmpegCutter("/nowhere/ffmpeg");
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    EXPECT_EQ(outcome.problem, ClipExportOutcome::Problem::ffmpeg);
    EXPECT_TRUE(outcome.results.empty());
    EXPECT_FALSE(QFileInfo::exists(run.folder)) << "no folder made for a run that cannot cut";
}

TEST_F(ClipExport, ClipsWhoseNamesRepeatAreAllWrittenWithTheirOwnLengths)
{
    // A shot and its rebound in the same second, named by time only.
    run.items = {clip(1, 5s, 7s), clip(2, 5400ms, 9400ms)};
    run.pattern.parts = {NamePart::time};
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    ASSERT_EQ(outcome.results.size(), 2u);
    // Asks ffprobe for the bare duration. A missing file gives no output, which converts to 0 and
    // fails the comparison.
    const auto seconds = [this](const char *name) {
        QProcess probe;
        probe.start("ffprobe",
                    {"-v",
                     "error",
                     "-show_entries",
                     "format=duration",
                     "-of",
                     "csv=p=0",
                     folderFile(name)});
        probe.waitForFinished(60000);
        return probe.readAllStandardOutput().trimmed().toDouble();
    };
    // The lengths are 2 s and 4 s, so a tolerance of 0.6 s allows for frame limits but would still
    // notice the two files being swapped.
    EXPECT_NEAR(seconds("0m05s.mp4"), 2.0, 0.6);
    EXPECT_NEAR(seconds("0m05s (2).mp4"), 4.0, 0.6);
    QFile manifestFile(folderFile("clips.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const Json manifest = *parseJsonText(manifestFile.readAll().toStdString());
    EXPECT_EQ(manifest["clips"][0]["file"], "0m05s.mp4");
    EXPECT_EQ(manifest["clips"][1]["file"], "0m05s (2).mp4");
}

TEST_F(ClipExport, AnotherRunIntoTheSameFolderLeavesTheFirstIntact)
{
    run.items.resize(1);
    run.streamCopy = true;
    const ClipExportOutcome first = QCoro::waitFor(runClipExport(run));
    ASSERT_EQ(first.folder, QDir::cleanPath(run.folder));
    QFile firstManifest(folderFile("clips.json"));
    ASSERT_TRUE(firstManifest.open(QIODevice::ReadOnly));
    // Kept to compare byte for byte later. The file is closed so that opening it again reads from
    // the beginning.
    const QByteArray before = firstManifest.readAll();
    firstManifest.close();

    run.items = {clip(1, 10s, 12s)};
    const ClipExportOutcome second = QCoro::waitFor(runClipExport(run));
    // The folder is taken, so the second run writes beside it under a numbered name and reports
    // that name in its outcome.
    EXPECT_EQ(second.folder, QDir::cleanPath(run.folder) + " (2)");
    ASSERT_TRUE(firstManifest.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstManifest.readAll(), before);
    EXPECT_EQ(QDir(run.folder).entryList(QDir::Files).size(), 3)
        << "one clip, clips.json, tags.xlsx";
    EXPECT_TRUE(QFile::exists(QDir(second.folder).filePath("001_Shot_0m10s.mp4")));
}

#ifdef Q_OS_UNIX
TEST_F(ClipExport, ASecondStopEndsTheCutAtOnceAndRemovesItsPartialFile)
{
    // The video arrives through a pipe that stalls halfway, so the cut is under way, with a
    // partial file, for as long as the test wants.
    const QString pipe = dir.filePath("stalling.ts");
    // Creates a named pipe. Opening one end of it normally waits until the other end is opened
    // too.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile source(fixture("match25.ts"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray firstHalf = source.read(source.size() / 2);
    // Writing into a pipe whose reader was killed must fail, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    // Shared by the two threads: the test sets it when the run is over, and the feeder checks it
    // in both of its loops.
    std::atomic<bool> finished = false;
    std::thread feeder([&] {
        // Waits here until ffmpeg opens the pipe for reading, which is why this runs in a thread
        // of its own.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        if (fd < 0)
            return;
        // Writes never wait, and stop once the run is over: the reader that lets a feeder waiting
        // in open() go never reads, and a blocking write to it would wait for ever.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        for (qsizetype sent = 0; sent < firstHalf.size() && !finished;) {
            const auto n = ::write(fd, firstHalf.constData() + sent, firstHalf.size() - sent);
            // The pipe is full for now. The feeder waits briefly and tries again, and the loop
            // condition ends this once the run is over.
            if (n < 0 && errno == EAGAIN) {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            // The reader is gone or the write failed for good, so the rest is not sent.
            if (n <= 0)
                break;
            sent += n;
        }
        // Held open: no end of file, so the cut waits for more.
        while (!finished)
            std::this_thread::sleep_for(10ms);
        ::close(fd);
    });
    run.videoPath = pipe;
    // The pipe never delivers the rest nor an end of file, so a cut of 20 s cannot finish by
    // itself.
    run.items = {clip(1, 0s, 20s)};
    CutStop stop;
    run.stop = &stop;
    // The name the export gives to clip 1 starting at 0 s; the partial file is watched under the
    // same name.
    const QString partial = folderFile("001_Shot_0m00s.mp4");
    bool sawPartialFile = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    // Runs inside the event loop of waitFor. Once bytes were seen the flag stays true, even after
    // the file is removed. The stop is requested at that point, or after 30 s in any case, so the
    // test ends even if no output appears.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        sawPartialFile = sawPartialFile || QFileInfo(partial).size() > 0;
        if (sawPartialFile || waited.elapsed() > 30'000)
            stop.request();
    });
    poll.start(20);
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    // Set before the feeder is released and joined; otherwise its last loop would never end and
    // join would wait for ever.
    finished = true;
    // A feeder still waiting for a reader is let go.
    const int unblock = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    // The reading end stays open until the feeder is done, so that its waiting open can succeed.
    feeder.join();
    if (unblock >= 0)
        ::close(unblock);
    // Checks that can leave the test early come after the join, because destroying a thread that
    // is still joinable ends the whole program.
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_FALSE(outcome.results[0].ok);
    EXPECT_EQ(outcome.results[0].log, "Stopped before the cut was finished.");
    EXPECT_TRUE(sawPartialFile) << "the cut was under way";
    // The half-written clip must not stay behind, since it would look like a finished one.
    EXPECT_FALSE(QFile::exists(partial));
}
#endif

TEST_F(ClipExport, AFolderThatCannotBeMadeEndsTheRunAtOnce)
{
    // With a plain file called "out" in the way, "out/clips" cannot be created.
    QFile blocker(dir.filePath("out"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder's parent should be
    blocker.close();
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    EXPECT_EQ(outcome.problem, ClipExportOutcome::Problem::folder);
    EXPECT_TRUE(outcome.results.empty());
}

TEST_F(ClipExport, AnAwkwardVideoNameIsCutLikeAnyOther)
{
    // The name has a leading dash, spaces, both kinds of quotes and a letter outside ASCII, so it
    // breaks where a path is pasted into a command line or misread as an option.
    const QString awkward = dir.filePath(QString::fromUtf8("-kick 'off' \"é\".mp4"));
    ASSERT_TRUE(QFile::copy(fixture("match25.mp4"), awkward));
    run.videoPath = awkward;
    run.items.resize(1);
    const ClipExportOutcome outcome = QCoro::waitFor(runClipExport(run));
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].ok) << outcome.results[0].log.toStdString();
}

TEST(ClipSheet, DurationsRoundToTenthsFromWholeMilliseconds)
{
    // 8.25 s goes up to 8.3, and one millisecond less gives 8.2.
    EXPECT_DOUBLE_EQ(durationSeconds(8250ms), 8.3);
    EXPECT_DOUBLE_EQ(durationSeconds(8249ms), 8.2);
    // Microseconds are first cut to 8249 ms. Rounding them to 8250 ms instead would give 8.3.
    EXPECT_DOUBLE_EQ(durationSeconds(Micros{8'249'999}), 8.2);
    EXPECT_DOUBLE_EQ(durationSeconds(8s), 8.0);
    const auto rows = clipSheetRows({}, {}, SheetTexts::in(Language::id));
    ASSERT_EQ(rows.size(), 1u) << "no results: the header alone";
    // Index 6 is the duration column, here with its Indonesian heading.
    EXPECT_EQ(std::get<QString>(rows[0][6]), "Durasi (dtk)");
}

} // namespace
