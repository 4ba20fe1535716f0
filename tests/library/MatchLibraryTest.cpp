/*
 * Runs the match library, the desk on top of it and the shelf of earlier versions against files in
 * an app folder, then compares what they report with what the files hold. The plain tests build a
 * MatchLibrary by hand and call settle first, since that call decides which match is open before
 * scan or add is used. The fixture tests go through the desk and the workspace, as a user would. A
 * second MatchLibrary on the same folder, or a restart, shows what was kept on disk and not just
 * in memory. Settle, scan and keep take the time as an argument, so days can pass without waiting.
 */
#include "library/LibraryFixture.h"
#include "library/LibraryTexts.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The match texts are std::string while the app folder reads and writes QByteArray, so texts pass
// through here before they are written or compared.
QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

// Counts match files alone: library.json and index.json lie in the same folder but do not end in
// .match.json. A start that made a second match would show here as a second name.
QStringList entryFiles(const TempAppFolder &folder)
{
    return QDir(folder.filePath("matches"))
        .entryList({QStringLiteral("*.match.json")}, QDir::Files, QDir::Name);
}

// ---- moving the single match of an older program into the library

struct Migration
{
    const char *what;
    // Without a value no match.json is written at all, which is a different case from a file with
    // broken text in it.
    std::optional<std::string> matchJson;
    // Empty when the name cannot come from a video; the test then expects a name made from the
    // date.
    QString expectedName;
    // Checked twice, against the row of the scan and against the tags read from the entry's own
    // file, so a right count over a wrong file fails.
    long long expectedTags;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Migration. Without it a failing case would be printed as raw bytes.
void PrintTo(const Migration &migration, std::ostream *out)
{
    *out << migration.what;
}

class MigrationTest : public testing::TestWithParam<Migration>
{};

TEST_P(MigrationTest, TheOldMatchBecomesTheOpenEntryAndMatchJsonStaysAsItWas)
{
    const Migration &c = GetParam();
    TempAppFolder folder;
    if (c.matchJson)
        folder.writeFile("match.json", bytes(*c.matchJson));
    // One moment serves both starts, the scan and the expected name. Asking the clock again could
    // give another day around midnight, and the name made from the date would no longer match.
    const QDateTime now = QDateTime::currentDateTime();
    MatchLibrary library(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
    library.settle(now, Language::en);

    // With no expected name, a run on 2 Nov 2026 expects "Match 2 Nov 2026". The locale is fixed
    // to English to fit the language given to settle, whatever the machine is set to.
    const QString expectedName
        = c.expectedName.isEmpty()
              ? QStringLiteral("Match ")
                    + QLocale(QLocale::English).toString(now.date(), QStringLiteral("d MMM yyyy"))
              : c.expectedName;
    EXPECT_EQ(library.openInfo().name, expectedName) << c.what;
    EXPECT_TRUE(library.openInfo().migrated) << c.what;
    const LibraryScan scan = library.scan(now);
    ASSERT_EQ(scan.rows.size(), 1u) << c.what;
    EXPECT_EQ(scan.rows[0].info.id, library.openInfo().id) << c.what;
    EXPECT_EQ(scan.rows[0].tags, c.expectedTags) << c.what;
    EXPECT_EQ(tagsInFile(library.entryPath(library.openInfo().id)).size(),
              static_cast<std::size_t>(c.expectedTags))
        << c.what;
    // The comparison is byte for byte and covers the broken text too: a match.json that cannot be
    // parsed must not be rewritten or emptied by the move.
    if (c.matchJson) {
        EXPECT_EQ(folder.readFile("match.json"), bytes(*c.matchJson))
            << c.what << ": match.json is still the open match's file, untouched";
    }

    // A second start finds everything in place and makes nothing new.
    MatchLibrary again(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
    again.settle(now, Language::en);
    EXPECT_EQ(again.openInfo(), library.openInfo()) << c.what;
    EXPECT_EQ(entryFiles(folder).size(), 1u) << c.what;
}

// The first case has backslashes in its path, which are no folder separators outside Windows, yet
// the name must be "Liga Final" without folder or extension. The last two cases both give an empty
// open match with 0 tags, one because there is no file and one because its JSON breaks off inside
// a key.
INSTANTIATE_TEST_SUITE_P(
    Library,
    MigrationTest,
    testing::Values(
        Migration{"a match whose video was stored with a Windows path",
                  matchText(3, "SHOT", QStringLiteral(R"(C:\Users\coach\Videos\Liga Final.mp4)")),
                  QStringLiteral("Liga Final"),
                  3},
        Migration{"a match without video", matchText(2), {}, 2},
        Migration{"no match at all", std::nullopt, {}, 0},
        Migration{"a match.json that is not JSON", std::string("{\"version\":1,\"bo"), {}, 0}));

TEST(Library, AStartKilledAfterTheMatchMovedInFindsItInsteadOfMakingASecond)
{
    TempAppFolder folder;
    folder.writeFile("match.json", bytes(matchText(4)));
    const QDateTime now = QDateTime::currentDateTime();
    QString id;
    {
        // The inner scope ends this library before library.json is removed, so nothing it holds in
        // memory can help the second start.
        MatchLibrary library(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
        library.settle(now, Language::en);
        id = library.openInfo().id;
    }
    // The kill came after the match's file was written and before the library noted it.
    ASSERT_TRUE(QFile::remove(folder.filePath("matches/library.json")));
    // With library.json gone, the id can only be found again in what the folder still holds.
    // Taking match.json for an old match once more would give a new id and a second file.
    MatchLibrary library(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
    library.settle(now, Language::en);
    EXPECT_EQ(library.openInfo().id, id);
    EXPECT_EQ(entryFiles(folder).size(), 1u);
}

// ---- files in the library folder that are not as they should be

TEST(Library, FilesThatCannotBeListedAreLeftAsTheyAreAndSaidByName)
{
    TempAppFolder folder;
    const QDateTime now = QDateTime::currentDateTime();
    MatchLibrary library(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
    library.settle(now, Language::en);
    MatchInfo info;
    info.name = QStringLiteral("Cup semi-final");
    info.date = QDate(2026, 11, 2);
    const std::string semi = matchText(5);
    // After add, info carries the id the match is stored under; the copy, the file names and the
    // checks below all look it up by that id.
    ASSERT_TRUE(library.add(info, {semi, 5, {}}, now));

    // The two texts fail for different reasons. The first breaks off after a key and is not JSON;
    // the second is whole JSON with an id, but its version is 2, so it must be reported as newer
    // and not as unreadable.
    const QByteArray corrupt = "{\"version\":1,\"board\":{\"name\":";
    const QByteArray newer
        = R"({"version":2,"board":{},"events":[],"library":{"id":"0123456789ab"}})";
    folder.writeFile("matches/corrupt.match.json", corrupt);
    folder.writeFile("matches/from-2027.match.json", newer);
    // A match file from another machine, put here by hand: it has no library info yet.
    folder.writeFile("matches/Derby away.match.json",
                     bytes(matchText(2, "SHOT", QStringLiteral(R"(D:\Matches\derby.mp4)"))));
    // A copy of a library file under another name claims the same id.
    ASSERT_TRUE(
        QFile::copy(library.entryPath(info.id), folder.filePath("matches/copy.match.json")));

    // A single scan has to do all of it: skip two files, give the derby its library info and give
    // the copy a new id. The skipped files are expected in the order of their names, since they
    // are checked by index.
    const LibraryScan scan = library.scan(now);
    ASSERT_EQ(scan.skipped.size(), 2u);
    EXPECT_EQ(scan.skipped[0].fileName, "corrupt.match.json");
    EXPECT_EQ(scan.skipped[0].why, SkippedFile::Why::unreadable);
    EXPECT_EQ(scan.skipped[1].fileName, "from-2027.match.json");
    EXPECT_EQ(scan.skipped[1].why, SkippedFile::Why::newerVersion);
    EXPECT_EQ(folder.readFile("matches/corrupt.match.json"), corrupt);
    EXPECT_EQ(folder.readFile("matches/from-2027.match.json"), newer);
    // Only the copy counts as reassigned. The derby also gets an id in this scan, but it had none
    // before, so nothing was taken from it.
    EXPECT_EQ(scan.reassigned, std::vector<QString>{QStringLiteral("copy.match.json")});

    std::set<QString> ids;
    // Keyed by file name because the ids are what is being tested. Looking up a missing name gives
    // a default row, so a lost file shows as a failed comparison and not as a crash.
    std::map<QString, LibraryRow> byFile;
    for (const LibraryRow &row : scan.rows) {
        ids.insert(row.info.id);
        byFile[row.fileName] = row;
    }
    // The set drops repeats, so its size equals the number of rows only if no two rows share an
    // id.
    EXPECT_EQ(ids.size(), scan.rows.size()) << "every listed match has an id of its own";
    ASSERT_EQ(scan.rows.size(), 4u) << "the open match, the semi-final, its copy and the derby";
    EXPECT_EQ(byFile[info.id + ".match.json"].info.id, info.id)
        << "the file named after the id keeps it";
    EXPECT_EQ(byFile["copy.match.json"].info.name, "Cup semi-final");
    EXPECT_EQ(byFile["copy.match.json"].tags, 5);
    // An adopted file is named after the file itself, not after its video: the name is "Derby
    // away" although the video is derby.mp4. The migration above does use the video's name, as
    // match.json says nothing about the match.
    EXPECT_EQ(byFile["Derby away.match.json"].info.name, "Derby away");
    EXPECT_EQ(byFile["Derby away.match.json"].videoName, "derby.mp4");
    EXPECT_EQ(byFile["Derby away.match.json"].tags, 2);
    EXPECT_EQ(tagsInFile(folder.filePath("matches/Derby away.match.json")).size(), 2u)
        << "the adopted file is still a whole match";

    // The ids given out stay: the next scan reassigns nothing.
    EXPECT_TRUE(library.scan(now).reassigned.empty());
}

TEST(Library, TheListNeverShowsAStaleRowWhenAFileChangesBehindItsBack)
{
    TempAppFolder folder;
    const QDateTime now = QDateTime::currentDateTime();
    MatchLibrary library(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
    library.settle(now, Language::en);
    MatchInfo info;
    info.name = QStringLiteral("Friendly");
    ASSERT_TRUE(library.add(info, {matchText(1), 1, {}}, now));
    // Scans anew at each call, so each check sees what the library makes of the folder at that
    // moment. A match that is not listed gives -1, which cannot be mistaken for a match with 0
    // tags.
    const auto tagsOf = [&] {
        for (const LibraryRow &row : library.scan(now).rows)
            if (row.info.id == info.id)
                return row.tags;
        return -1LL;
    };
    EXPECT_EQ(tagsOf(), 1);
    // Another copy of the program, or a restore from a backup, writes the file.
    const auto text = EntryFile::withInfo(matchText(7), info);
    ASSERT_TRUE(text);
    // The new text carries the same library info, so the file still belongs to the same row and
    // only its content changes, from 1 tag to 7.
    folder.writeFile("matches/" + info.id + ".match.json", bytes(*text));
    EXPECT_EQ(tagsOf(), 7);
    // A damaged index costs only a re-read.
    folder.writeFile("matches/index.json", "[[[");
    EXPECT_EQ(tagsOf(), 7);

    // An index of 60,000 rows of files that are not there, each claiming 99 tags, is not this
    // folder's: the next start ignores it rather than parse it, and makes it again.
    QByteArray rows;
    // Each row takes about 87 bytes, so the index grows to roughly 5 MB. The 99 tags serve as a
    // marker: no file here has that many, so a row with 99 could only come from this index.
    for (int i = 0; i < 60'000; ++i)
        rows += "\"" + QByteArray::number(i)
                + ".match.json\":{\"size\":1,\"modifiedMs\":1,"
                  "\"trouble\":\"none\",\"tags\":99,\"videoPath\":\"\"},";
    // Removes the comma after the last row. With it the text would not be valid JSON, and the test
    // would repeat the damaged index above instead of trying a well-formed one that is far too
    // large.
    rows.chop(1);
    folder.writeFile("matches/index.json", "{\"version\":1,\"files\":{" + rows + "}}");
    // A new library is needed, because the first one could answer from what it already holds in
    // memory without looking at the index again.
    MatchLibrary next(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
    next.settle(now, Language::en);
    const LibraryScan scan = next.scan(now);
    ASSERT_EQ(scan.rows.size(), 2u) << "the first start's match and Friendly";
    for (const LibraryRow &row : scan.rows)
        EXPECT_NE(row.tags, 99);
    // 16 KiB would hold fewer than 190 of the rows written above, so staying under it shows that
    // the 60,000 rows are gone from the file and not merely left out of the list.
    EXPECT_LT(folder.readFile("matches/index.json").size(), 16 * 1024) << "made again, small";
}

// ---- a switch cut short

TEST(Library, AStartAfterAKillMidSwitchKnowsWhichMatchMatchJsonHolds)
{
    // Both rounds leave the same library.json behind; only match.json differs. In the first it
    // still holds the three SHOT clips, in the second the two ATT clips of the target.
    for (const bool replaced : {false, true}) {
        TempAppFolder folder;
        const QDateTime now = QDateTime::currentDateTime();
        const std::string openText = matchText(3);
        const std::string targetText = matchText(2, "ATT");
        folder.writeFile("match.json", bytes(openText));
        MatchInfo open;
        MatchInfo target;
        {
            MatchLibrary library(folder.filePath("matches"),
                                 MatchStore(folder.filePath("match.json")));
            library.settle(now, Language::en);
            open = library.openInfo();
            target.name = QStringLiteral("Target");
            ASSERT_TRUE(library.add(target, {targetText, 2, {}}, now));
        }
        // What a switch leaves when killed before or after match.json was replaced.
        const Json state = {
            {"version", 1},
            {"open", matchInfoToJson(open)},
            {"recent", Json::array({open.id.toStdString()})},
            {"switching",
             {{"to", matchInfoToJson(target)}, {"digest", textDigest(targetText).toStdString()}}}};
        // The note names the target and the digest of its text. Comparing that digest with
        // match.json is what can tell the rounds apart: it fits only once the target's text has
        // been put in place.
        folder.writeFile("matches/library.json", bytes(dumpCompact(state)));
        if (replaced)
            folder.writeFile("match.json", bytes(targetText));

        MatchLibrary library(folder.filePath("matches"), MatchStore(folder.filePath("match.json")));
        library.settle(now, Language::en);
        EXPECT_EQ(library.openInfo().id, replaced ? target.id : open.id) << replaced;
        // The note must be gone after the start in both rounds. If it stayed, a later start would
        // weigh a switch that was settled long ago.
        EXPECT_FALSE(folder.readFile("matches/library.json").contains("switching")) << replaced;
    }
}

// ---- the desk: what the analyst does

class MatchDeskTest : public LibraryFixture
{};

TEST_F(MatchDeskTest, NewMatchesKeepTheirOwnClipsAcrossSwitchesAndARestart)
{
    // Two clips, then an undo and a redo, so the window has undo steps of its own when the match
    // is left. The undo after the switch would reach them if they were carried over.
    press("SHOT", 2);
    const QString first = library->openInfo().id;
    workspace->undo();
    workspace->redo();

    NewMatch second{QStringLiteral("Away at Bintang"),
                    QDate(2026, 12, 12),
                    QStringLiteral("Liga Futsal"),
                    NewMatch::BoardChoice::byDefault,
                    {}};
    ASSERT_TRUE(run(desk->create(second)));
    EXPECT_EQ(library->openInfo().name, "Away at Bintang");
    EXPECT_EQ(tagCount(), 0u);
    EXPECT_FALSE(workspace->isRunning()) << "the clock was stopped before the match was left";
    workspace->undo();
    EXPECT_EQ(notice(), "Nothing to undo.") << "no step of the match left acts on this one";
    // The first press of ATT starts a clip and the second ends it, so two presses make one tag.
    // SHOT makes one tag with each press.
    press("ATT", 2);
    EXPECT_EQ(tagCount(), 1u);

    // Each look at the list while the switch reopens the window shows the target's own count,
    // never the count of the match the window still holds.
    std::vector<long long> targetCounts;
    // Each signal scans in the middle of the switch. The match being opened has 2 tags and the one
    // being left has 1, so a count taken from the wrong match would be seen. Two signals are
    // expected, both with 2.
    const auto watch = QObject::connect(desk.get(), &MatchDesk::changed, [&] {
        for (const LibraryRow &shown : desk->scan().rows)
            if (shown.info.id == first)
                targetCounts.push_back(shown.tags);
    });
    ASSERT_TRUE(run(desk->open(first)));
    QObject::disconnect(watch);
    EXPECT_EQ(targetCounts, (std::vector<long long>{2, 2}));
    EXPECT_EQ(tagCount(), 2u);
    EXPECT_EQ(notice(), "Opened " + row(library->openInfo().name)->info.name + ".");
    // The open match stands first in recent(), so index 1 is the one just left. How many clips it
    // holds is checked below through its row, which must show 1.
    for (const QString &tag : tagsInFile(library->entryPath(library->recent().at(1))))
        EXPECT_EQ(tag, "ATT") << "the match left holds only its own clips";
    EXPECT_EQ(tagsInFile(context->matchFilePath()), (std::vector<QString>{"SHOT", "SHOT"}));

    const auto away = row(QStringLiteral("Away at Bintang"));
    ASSERT_TRUE(away);
    EXPECT_EQ(away->tags, 1);
    EXPECT_EQ(away->info.opponent, "Liga Futsal");
    EXPECT_EQ(away->info.date, QDate(2026, 12, 12));
    ASSERT_TRUE(run(desk->open(away->info.id)));
    // Unlike recent(), recentRows() leaves the open match out, so its front is the match that was
    // open before.
    EXPECT_EQ(desk->recentRows().front().info.id, first);

    restart();
    EXPECT_EQ(library->openInfo().id, away->info.id) << "a start reopens the match open last";
    EXPECT_EQ(tagCount(), 1u);
    EXPECT_EQ(tagsInFile(library->entryPath(first)), (std::vector<QString>{"SHOT", "SHOT"}));
}

TEST_F(MatchDeskTest, RenameDuplicateDeleteAndRestore)
{
    press("SHOT", 3);
    const QString open = library->openInfo().id;
    MatchInfo renamed = library->openInfo();
    renamed.name = QStringLiteral("Semi-final vs Garuda");
    ASSERT_TRUE(desk->setInfo(renamed));
    EXPECT_EQ(library->openInfo().name, "Semi-final vs Garuda");

    // Copies the open match with its three tags. The first copy takes the name ending in "(copy)";
    // the second finds that name taken and gets "(copy) (2)".
    ASSERT_TRUE(desk->duplicate(open));
    const auto copy = row(QStringLiteral("Semi-final vs Garuda (copy)"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->tags, 3);
    EXPECT_NE(copy->info.id, open);
    ASSERT_TRUE(desk->duplicate(open));
    EXPECT_TRUE(row(QStringLiteral("Semi-final vs Garuda (copy) (2)")))
        << "two copies are never named alike";

    // The open match cannot be thrown away, as match.json still belongs to it. The call fails with
    // a notice and leaves the list as it was, and the copy is deleted instead.
    EXPECT_FALSE(desk->moveToTrash(open));
    EXPECT_EQ(notice(), "Open another match before deleting this one.");
    ASSERT_TRUE(desk->moveToTrash(copy->info.id));
    EXPECT_FALSE(row(copy->info.name));
    const auto trash = library->trash();
    ASSERT_EQ(trash.size(), 1u);
    EXPECT_EQ(trash[0].row.info.name, copy->info.name);
    EXPECT_EQ(trash[0].row.tags, 3);

    // Restoring goes by the name of the file in the trash. The match comes back under its old id,
    // which is also the id its versions are kept under.
    ASSERT_TRUE(desk->restoreFromTrash(trash[0].trashFile));
    EXPECT_EQ(row(copy->info.name)->info.id, copy->info.id);
    EXPECT_TRUE(library->trash().empty());

    // The trash keeps a match 30 days; its earlier versions go with it.
    VersionShelf(library->versionsFolder())
        .keep(copy->info.id, matchText(3), 3, QDateTime::currentDateTime());
    ASSERT_TRUE(desk->moveToTrash(copy->info.id));
    // Settle is what empties the trash, judged by the time it is given. After 29 days the match
    // and its version are still there; after 31 both are gone, and the open match is untouched.
    library->settle(QDateTime::currentDateTime().addDays(29), Language::en);
    EXPECT_EQ(library->trash().size(), 1u);
    EXPECT_EQ(desk->versions(copy->info.id).size(), 1u);
    library->settle(QDateTime::currentDateTime().addDays(31), Language::en);
    EXPECT_TRUE(library->trash().empty());
    EXPECT_TRUE(desk->versions(copy->info.id).empty());
    EXPECT_EQ(library->openInfo().id, open);
}

TEST_F(MatchDeskTest, AFullDiskDuringASwitchKeepsTheOpenMatchOpenAndBothFilesAsTheyWere)
{
    press("SHOT", 2);
    MatchInfo other;
    other.name = QStringLiteral("Other");
    ASSERT_TRUE(library->add(other, {matchText(4, "ATT"), 4, {}}, QDateTime::currentDateTime()));
    const QString openEntry = library->entryPath(library->openInfo().id);
    const QByteArray otherBefore = appFolder.readFile("matches/" + other.id + ".match.json");

    // The kernel's full device stands in for a full disk, at each file the switch writes. When
    // match.json itself refused the last presses, the notice does not call the match saved.
    const struct
    {
        // The temporary file a write goes through before the real one is replaced. A link to
        // /dev/full in its place lets the file open but makes writing to it fail for lack of
        // space.
        QString temporary;
        const char *notice;
    } cases[] = {
        {context->matchFilePath() + ".now.tmp",
         "Other was not opened: the disk is full. Your match stays open, but its last changes are "
         "not saved yet."},
        {openEntry + ".now.tmp",
         "Other was not opened: the disk is full. Your match stays open and saved."},
        {matchesPath("library.json.now.tmp"),
         "Other was not opened: the disk is full. Your match stays open and saved."},
    };
    for (const auto &[temporary, expected] : cases) {
        // Gives the switch something to save before it leaves the match. Each round adds two SHOT
        // clips, one here and one after the failure, so tags is 3, 5 and 7 in turn.
        press("SHOT");
        const std::size_t tags = tagCount();
        // QFile::link makes a symbolic link, so removing it later takes away the link and leaves
        // the device alone.
        ASSERT_TRUE(QFile::link("/dev/full", temporary));
        EXPECT_FALSE(run(desk->open(other.id))) << temporary.toStdString();
        EXPECT_EQ(notice(), expected) << temporary.toStdString();
        // A failed write removes its temporary file, the link with it.
        QFile::remove(temporary);
        EXPECT_EQ(tagCount(), tags) << temporary.toStdString();
        EXPECT_EQ(appFolder.readFile("matches/" + other.id + ".match.json"), otherBefore);
        // Presses go on and are saved.
        press("SHOT");
        // Saves once the link is gone. The count in match.json must be one more than before the
        // failed switch, so neither the earlier press nor the new one was lost.
        workspace->saveMatchNow();
        EXPECT_EQ(tagsInFile(context->matchFilePath()).size(), tags + 1) << temporary.toStdString();
    }
    // The restart shows that three failed switches left no note behind that would make the next
    // start open Other. After that the same switch goes through.
    restart();
    EXPECT_NE(library->openInfo().id, other.id);
    ASSERT_TRUE(run(desk->open(other.id)));
    EXPECT_EQ(tagCount(), 4u);
}

TEST_F(MatchDeskTest, AMatchFileThatCannotBeReadIsNotOpenedAndTheOpenMatchStays)
{
    press("SHOT", 2);
    MatchInfo broken;
    broken.name = QStringLiteral("Broken");
    ASSERT_TRUE(library->add(broken, {matchText(1), 1, {}}, QDateTime::currentDateTime()));
    // Scans while the file is still whole, so the library has seen it as a good match. The damage
    // comes afterwards, and it is the open that has to notice it.
    desk->scan();
    appFolder.writeFile("matches/" + broken.id + ".match.json", "{\"version\":1,\"board\"");
    EXPECT_FALSE(run(desk->open(broken.id)));
    EXPECT_EQ(notice(),
              "Broken was not opened: its file cannot be read. Your match stays open and saved.");
    EXPECT_EQ(tagCount(), 2u);
    press("SHOT");
    EXPECT_EQ(tagCount(), 3u) << "the workspace still takes presses";
}

} // namespace

namespace {

// ---- earlier versions

TEST(Versions, TheLastTwelveAndTheLastOfEachDayOfTheWeekAreKept)
{
    TempAppFolder folder;
    VersionShelf shelf(folder.filePath("versions"));
    const QString id = QStringLiteral("0123456789ab");
    const QDateTime now(QDate(2026, 12, 16), QTime(20, 0));
    // Taken from oldest to newest, as the shelf would meet them: 6 Dec 20:00, 10 Dec 19:00 and
    // 20:00, 13 Dec 20:00, then every five minutes on 16 Dec from 18:50 to 19:55.
    std::vector<QDateTime> taken
        = {now.addDays(-10), now.addDays(-6).addSecs(-3600), now.addDays(-6), now.addDays(-3)};
    for (int i = 14; i >= 1; --i)
        taken.push_back(now.addSecs(-i * 5 * 60));
    for (const QDateTime &at : taken)
        ASSERT_TRUE(shelf.keep(id, matchText(1), 1, at));

    std::vector<QDateTime> kept;
    for (const MatchVersion &version : shelf.list(id))
        kept.push_back(version.at);
    // Newest first. The twelve latest run from 19:55 back to 19:00, which drops 18:50 and 18:55.
    // Then come the last of 13 Dec and the last of 10 Dec. The one at 19:00 on 10 Dec goes because
    // a later one exists that day, and 6 Dec is more than a week back.
    std::vector<QDateTime> expected;
    for (int i = 1; i <= 12; ++i)
        expected.push_back(now.addSecs(-i * 5 * 60));
    expected.push_back(now.addDays(-3));
    expected.push_back(now.addDays(-6));
    EXPECT_EQ(kept, expected);

    // The newest version is from 19:55. At 19:59, four minutes later, no new one is due; at 20:00,
    // after five minutes, it is.
    EXPECT_FALSE(shelf.isDue(id, now.addSecs(-5 * 60 + 4 * 60)));
    EXPECT_TRUE(shelf.isDue(id, now));
    EXPECT_TRUE(shelf.isDue(QStringLiteral("ba9876543210"), now)) << "a match without versions";
    EXPECT_FALSE(shelf.read(id, QStringLiteral("../../match.json"))) << "only its own files";
}

class VersionsDesk : public LibraryFixture
{
protected:
    // A version may appear only after the save has returned, so this keeps the event loop turning
    // for up to 5 seconds. It uses EXPECT because ASSERT cannot stand in a function that returns a
    // value. After a timeout it returns what there is, so callers check the size before relying on
    // it.
    std::vector<MatchVersion> waitForVersions(std::size_t count)
    {
        const QString id = library->openInfo().id;
        EXPECT_TRUE(QTest::qWaitFor([&] { return desk->versions(id).size() >= count; }, 5000));
        return desk->versions(id);
    }
};

TEST_F(VersionsDesk, RestoringAVersionKeepsWhatWasThereAndUndoBringsItBack)
{
    press("SHOT", 3);
    workspace->saveMatchNow(); // a changed match with no version yet gets one
    const auto first = waitForVersions(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].tags, 3);
    // Four presses start and end two ATT clips, which with the three shots makes 5 tags. The
    // version holds 3, so the two states are easy to tell apart.
    press("ATT", 4);
    ASSERT_EQ(tagCount(), 5u);

    ASSERT_TRUE(run(desk->restoreVersion(library->openInfo().id, first[0].fileName)));
    EXPECT_EQ(tagCount(), 3u);
    EXPECT_TRUE(notice().startsWith("Restored the version of ")) << notice().toStdString();
    EXPECT_TRUE(notice().endsWith(": 3 tags. Undo brings back what was there."));
    const auto after = desk->versions(library->openInfo().id);
    ASSERT_GE(after.size(), 1u);
    EXPECT_EQ(after.front().tags, 5) << "what was there was kept as a version first";

    // The restore is one step of the undo history: undo goes from 3 tags back to 5 and redo to 3
    // again. The restart then reads the 3 from disk.
    workspace->undo();
    EXPECT_EQ(tagCount(), 5u);
    workspace->redo();
    EXPECT_EQ(tagCount(), 3u);
    restart();
    EXPECT_EQ(tagCount(), 3u) << "the restore was saved";
}

TEST_F(VersionsDesk, AVersionOfAnotherMatchOpensThatMatchFirst)
{
    press("SHOT", 2);
    workspace->saveMatchNow();
    const QString first = library->openInfo().id;
    const auto versions = waitForVersions(1);
    NewMatch other{
        QStringLiteral("Other"), QDate(2026, 12, 1), {}, NewMatch::BoardChoice::current, {}};
    // Creating a match also opens it, so the version asked for next belongs to a match that is not
    // open. The restore has to switch back before it puts the version in place.
    ASSERT_TRUE(run(desk->create(other)));
    ASSERT_TRUE(run(desk->restoreVersion(first, versions[0].fileName)));
    EXPECT_EQ(library->openInfo().id, first);
    EXPECT_EQ(tagCount(), 2u);
}

} // namespace
