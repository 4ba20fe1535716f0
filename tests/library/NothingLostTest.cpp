// The ways a match could still lose clips to another match, a damaged file or a failed save: each
// reproduced as the analyst met it, and checked in the files.
#include "library/LibraryFixture.h"
#include "library/LibraryTexts.h"

#include "core/MatchFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <set>

namespace {

// Gives bare file names without the folder. A folder that does not exist gives an empty list, the
// same as one without a fitting file.
QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

// The open clip of a tag as the saved text says it: start, end and whether it runs.
struct SavedClip
{
    // The -1 stays when the text cannot be parsed or has no clip of the tag. Since open is false
    // then too, a check that a clip is closed needs its times compared as well.
    qint64 startMs = -1;
    qint64 endMs = -1;
    bool open = false;
};

// Takes the first clip of the tag and leaves later ones aside. The times are divided by 1000 to
// get milliseconds, dropping any remainder.
SavedClip savedClip(const std::string &text, const char *tag)
{
    const auto file = MatchFile::parse(text);
    if (!file)
        return {};
    for (const TagEventPtr &event : file->events)
        if (event->category == QLatin1String(tag))
            return {event->start.count() / 1000, event->end.count() / 1000, event->open};
    return {};
}

class NothingLost : public LibraryFixture
{
protected:
    // Tag s s s; New match "Second"; Space, a a (one attacking phase): two matches, the second
    // open.
    QString tagTwoMatches()
    {
        // Leaves a first match with three SHOT clips and an open second one with a single ATT
        // clip. As the tags differ, a clip in the wrong file is seen at once. Returns the id of
        // the first.
        press("SHOT", 3);
        const QString first = library->openInfo().id;
        EXPECT_TRUE(run(desk->create({QStringLiteral("Second"),
                                      QDate(2026, 12, 16),
                                      {},
                                      NewMatch::BoardChoice::current,
                                      {}})));
        press("ATT", 2);
        EXPECT_EQ(tagCount(), 1u);
        return first;
    }
    QString lasting() const { return workspace->notices().lastingText(Language::en); }
    // The library's file of a match, read while the program is closed too.
    QString entryFile(const QString &id) const { return matchesPath(id + ".match.json"); }
    bool matchRegisterRunning(const char *tag) const
    {
        return workspace->matchRegister().isRunning(QString::fromLatin1(tag));
    }
};

// ---- which match match.json holds

struct DamagedList
{
    const char *what;
    // Done to matches/library.json while the program is closed.
    std::function<void(const QString &path)> damage;
    // Whether a file library.json.unreadable-* is expected afterwards. A deleted list leaves
    // nothing to keep, so only the damaged ones set this.
    bool keptAside;
};

void PrintTo(const DamagedList &c, std::ostream *out)
{
    *out << c.what;
}

class DamagedListTest : public NothingLost, public testing::WithParamInterface<DamagedList>
{};

TEST_P(DamagedListTest, NeverPutsOneMatchsClipsIntoAnothersFile)
{
    const DamagedList &c = GetParam();
    const QString first = tagTwoMatches();
    const QString second = library->openInfo().id;
    // Closes the program before the damage, so that its own last write cannot repair the list and
    // the next start meets it damaged.
    stop();
    c.damage(matchesPath("library.json"));
    start();

    EXPECT_EQ(library->openInfo().id, second) << "match.json says itself which match it holds";
    EXPECT_EQ(library->openInfo().name, "Second");
    EXPECT_EQ(tagCount(), 1u);
    EXPECT_TRUE(lasting().contains("made again from your match files")) << lasting().toStdString();
    EXPECT_EQ(!filesIn(matchesPath({}), "library.json.unreadable-*").isEmpty(), c.keptAside);
    EXPECT_TRUE(workspace->notices().lastingText(Language::id).contains("dibuat ulang"));

    // Two presses make one PP clip in the match open after the rebuild. If the start had taken
    // match.json for the first match, this clip and the ATT would end up in that match's file.
    press("PP", 2);
    stop();
    EXPECT_EQ(tagsInFile(entryFile(first)), (std::vector<QString>{"SHOT", "SHOT", "SHOT"}))
        << "the first match keeps its shots";
    EXPECT_EQ(tagsInFile(entryFile(second)), (std::vector<QString>{"ATT", "PP"}));
    // A second start, now from the list that was made again. It shows that the rebuilt list was
    // written to disk and still knows both matches.
    start();
    EXPECT_EQ(library->openInfo().id, second) << "the rebuilt list holds";
    EXPECT_EQ(desk->recentRows().front().info.id, first);
}

// Cutting the list to 50 bytes leaves text that no longer parses. "[1,2,3]" does parse but is no
// object, so checking for valid JSON alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Library,
    DamagedListTest,
    testing::Values(DamagedList{"truncated",
                                [](const QString &path) {
                                    QFile file(path);
                                    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                                    ASSERT_TRUE(file.resize(50));
                                },
                                true},
                    DamagedList{"deleted",
                                [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); },
                                false},
                    DamagedList{"not an object",
                                [](const QString &path) {
                                    QFile file(path);
                                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                    // The file is flushed and closed when the QFile goes out of
                                    // scope at the end of the lambda, before the program starts
                                    // again.
                                    file.write("[1,2,3]");
                                },
                                true}),
    [](const auto &info) {
        std::string name = info.param.what;
        // GoogleTest allows only letters, digits and underscores in these names, so "not an
        // object" becomes "not_an_object".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(NothingLost, AnOlderListNamingAnotherMatchGivesWayToMatchJson)
{
    const QString first = tagTwoMatches();
    const QString second = library->openInfo().id;
    stop();
    // The first match's list put back (a backup restored by hand): it names the first match open.
    QByteArray older = appFolder.readFile("matches/library.json");
    // Swaps the two ids by way of a placeholder. Replacing one by the other directly would make
    // them the same, and the second replacement would then change both. An order of second, first
    // becomes first, second.
    older.replace(second.toLatin1(), "000000000000");
    older.replace(first.toLatin1(), second.toLatin1());
    older.replace("000000000000", first.toLatin1());
    appFolder.writeFile("matches/library.json", older);
    start();
    EXPECT_EQ(library->openInfo().id, second);
    press("PP", 2);
    stop();
    EXPECT_EQ(tagsInFile(entryFile(first)), (std::vector<QString>{"SHOT", "SHOT", "SHOT"}));
    EXPECT_EQ(tagsInFile(entryFile(second)), (std::vector<QString>{"ATT", "PP"}));
}

TEST_F(NothingLost, AMatchJsonThatCannotBeReadFallsBackToTheLibrarysCopy)
{
    press("SHOT", 3);
    stop();
    QFile file(appFolder.filePath("match.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(100));
    // Closed by hand because the QFile lives until the end of the test, while the start below
    // needs the shortened file on disk.
    file.close();
    start();

    EXPECT_EQ(tagCount(), 3u) << "the copy in the library was reopened";
    EXPECT_TRUE(lasting().contains("match.json could not be read and was kept aside as"))
        << lasting().toStdString();
    const QStringList kept = filesIn(appFolder.filePath({}), "match.json.unreadable-*");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(appFolder.readFile(kept[0]).size(), 100) << "the damaged bytes are kept as they were";

    // One more press after the fallback must add to the three reopened clips. Had the start gone
    // on with an empty match, the library's copy would end with 1 tag and not 4.
    press("SHOT");
    const QString id = library->openInfo().id;
    stop();
    EXPECT_EQ(tagsInFile(entryFile(id)).size(), 4u)
        << "the library's copy is never replaced by the few tags made after a failed read";
}

// ---- a running clip

TEST_F(NothingLost, ARestoreThenUndoKeepsARunningClipRunningWithItsTimes)
{
    press("SHOT", 3);
    workspace->saveMatchNow();
    const QString id = library->openInfo().id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desk->versions(id).empty(); }, 5000));
    const auto version = desk->versions(id).front();
    press("ATT"); // manual: runs
    QTest::qWait(300);
    // Stops the clock while the clip still runs. Its end then stands still, which is why the end
    // after the undo can be compared exactly. The limit of 250 ms leaves some room under the wait
    // of 300.
    workspace->toggleClock();
    ASSERT_TRUE(matchRegisterRunning("ATT"));
    const SavedClip before = savedClip(workspace->encodeSnapshot(), "ATT");
    ASSERT_TRUE(before.open);
    ASSERT_GE(before.endMs - before.startMs, 250);

    // The version was taken before the ATT press, so the restore removes the running clip: 4 tags
    // become 3. The undo has to bring back the clip and also its running state in the register.
    ASSERT_TRUE(run(desk->restoreVersion(id, version.fileName)));
    EXPECT_EQ(tagCount(), 3u);
    workspace->undo();
    EXPECT_EQ(tagCount(), 4u);
    EXPECT_TRUE(matchRegisterRunning("ATT")) << "the clip runs on after the undo";
    const SavedClip after = savedClip(workspace->encodeSnapshot(), "ATT");
    EXPECT_EQ(after.startMs, before.startMs);
    EXPECT_EQ(after.endMs, before.endMs) << "the clock stood still: the same end";
    EXPECT_TRUE(after.open);

    // The press that ends it ends that clip, not a second one.
    press("ATT");
    EXPECT_EQ(tagCount(), 4u);
    EXPECT_FALSE(matchRegisterRunning("ATT"));
}

TEST_F(NothingLost, AClipThatRanAtCloseIsStoredClosedAtItsStoredEnd)
{
    press("ATT");
    QTest::qWait(200);
    stop();
    const SavedClip atClose = savedClip(appFolder.readFile("match.json").toStdString(), "ATT");
    ASSERT_TRUE(atClose.open);
    start();
    EXPECT_FALSE(matchRegisterRunning("ATT"));
    // The stored clip is still marked open right after the start, and the corrected text is
    // written a little later, so the file is read again until it changes. The times are compared
    // afterwards, as an unreadable text would also count as not open.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !savedClip(appFolder.readFile("match.json").toStdString(), "ATT").open; },
        5000))
        << "the file says what the board shows: switched off";
    const SavedClip stored = savedClip(appFolder.readFile("match.json").toStdString(), "ATT");
    EXPECT_EQ(stored.startMs, atClose.startMs);
    EXPECT_EQ(stored.endMs, atClose.endMs);

    press("ATT");
    ASSERT_EQ(tagCount(), 2u) << "a press starts a second clip";
    const auto &first = workspace->matchRegister().events().front();
    EXPECT_FALSE(first->open);
    EXPECT_EQ(first->end.count() / 1000, atClose.endMs) << "the stale clip is not touched";
}

// ---- a close whose save fails

struct FailedClose
{
    const char *what;
    // Temporary files that a write goes through, made folders so that every write through them
    // fails, however often it is tried.
    std::vector<QString> failing;
    // What keepOpenMatch is expected to return: true as long as one place could still take the
    // match, false when none could.
    bool closeSaves;
    // 4 when the late presses were stored somewhere, 2 when only the clips saved before the block
    // remain.
    std::size_t tagsAfterRestart;
};

void PrintTo(const FailedClose &c, std::ostream *out)
{
    *out << c.what;
}

class FailedCloseTest : public NothingLost, public testing::WithParamInterface<FailedClose>
{};

TEST_P(FailedCloseTest, ThePressesReachTheLibraryOrTheCloseSaysSo)
{
    const FailedClose &c = GetParam();
    press("SHOT", 2);
    workspace->saveMatchNow();
    const QString id = library->openInfo().id;
    std::vector<QString> blocked;
    // Copied, not referenced, because the placeholder {id} is filled in here; the id is not known
    // when the cases are written down.
    for (QString failing : c.failing) {
        failing.replace("{id}", id);
        const QString path = appFolder.filePath(failing);
        // A folder at the path of the temporary file makes opening it for writing fail. The two
        // clips saved above are already in match.json by then.
        ASSERT_TRUE(QDir().mkpath(path));
        blocked.push_back(path);
    }
    press("SHOT", 2);
    workspace->saveMatchNow();
    ASSERT_TRUE(desk->saveProblem()) << "match.json refuses the presses";
    EXPECT_EQ(desk->keepOpenMatch(), c.closeSaves);
    if (!c.closeSaves) {
        // "Save a copy…": the window's match, all four presses, in a file that imports.
        const QString copy = appFolder.filePath("elsewhere/copy.kavrin-match");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
        ASSERT_TRUE(desk->saveCopyOfOpenMatch(copy));
        EXPECT_EQ(tagsInFile(copy).size(), 4u);
    }
    // The program closes while the paths are still blocked, so the close cannot save late. The
    // folders go only afterwards, and the next start has to find the clips where the close put
    // them.
    stop();
    // The folder takes writes again.
    for (const QString &path : blocked)
        QDir(path).removeRecursively();
    start();
    EXPECT_EQ(tagCount(), c.tagsAfterRestart);
}

// Each case blocks one more place than the one before: first match.json, then also the library's
// copy, then also the rescue folder. The match has to move on to the next place that still takes
// writes, until none is left.
INSTANTIATE_TEST_SUITE_P(
    Library,
    FailedCloseTest,
    testing::Values(FailedClose{"library copy", {"match.json.tmp", "match.json.now.tmp"}, true, 4},
                    FailedClose{
                        "rescue folder",
                        {"match.json.tmp", "match.json.now.tmp", "matches/{id}.match.json.now.tmp"},
                        true,
                        4},
                    FailedClose{"nowhere",
                                {"match.json.tmp",
                                 "match.json.now.tmp",
                                 "matches/{id}.match.json.now.tmp",
                                 "rescued/{id}.match.json.now.tmp"},
                                false,
                                2}),
    [](const auto &info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace

namespace {

TEST_F(NothingLost, ClipIdsStayUniqueAndNeverWrapWhatEverAFileHolds)
{
    std::string text = matchText(3);
    // One id at the end of the range, one repeated.
    const auto replace = [&text](const std::string &from, const std::string &to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), to);
    };
    // The ids 1, 2, 3 become the largest 64-bit number, 2 and 2. Counting on from the largest
    // would overflow into negative numbers. The comma in the search text keeps an id such as 10
    // from fitting.
    replace("\"id\":1,", "\"id\":9223372036854775807,");
    replace("\"id\":3,", "\"id\":2,");
    const QString shared = appFolder.filePath("shared.kavrin-match");
    appFolder.writeFile("shared.kavrin-match", QByteArray::fromStdString(text));
    // The import only adds the match to the library and returns its id; it has to be opened before
    // its clips are in the register.
    const auto id = desk->importShare(shared);
    ASSERT_TRUE(id);
    ASSERT_TRUE(run(desk->open(*id)));
    ASSERT_EQ(tagCount(), 3u);
    press("SHOT", 3);
    std::set<std::int64_t> ids;
    for (const TagEventPtr &event : workspace->matchRegister().events()) {
        EXPECT_GT(event->id, 0);
        EXPECT_LE(event->id, MatchFile::kMaxClipId);
        ids.insert(event->id);
    }
    // Three clips from the file and three new presses make six. The repeated 2 must have been
    // given another id, or the set would hold fewer.
    EXPECT_EQ(ids.size(), 6u) << "no id repeats";
}

} // namespace
