/*
 * Checks how a match is saved and read back, first as text and then as a file on disk. Encoding
 * turns a board, its clips and the times into compact JSON; parsing checks the version and the
 * outer shape, and restoring then rebuilds the board and clips from the parsed file. The two
 * reading steps are strict about different things: a bad clip passes the parse and is left out and
 * counted by the restore, while a bad board makes the restore fail. The hand-written texts embed a
 * dumped default board, so a case can vary one part alone. The store tests at the end write into
 * temporary folders and check replacement and failure.
 */
#include "core/MatchFile.h"
#include "board/BoardJson.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "core/MatchStore.h"
#include "core/TagEventJson.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Dumped compactly, as the encoder embeds the board, so the text can be compared byte for byte as
// part of an encoded match.
std::string boardText()
{
    return dumpCompact(boardToJson(defaultBoard()));
}

TEST(MatchFile, EncodesKeysInOrderAndRunningClipsUntilNow)
{
    const Board board = defaultBoard();
    MatchRegister reg(board);
    reg.press("ATT", fromMs(10'000));
    reg.press("SHOT", fromMs(12'000));
    const std::string text = MatchFile::encode(
        {board, reg.events(), fromMs(754'567), fromMs(3'250), QString("/videos/match.mp4")});
    // Comparing the start as plain text pins the order of the keys, which a comparison of parsed
    // JSON would not.
    const std::string expectedStart = R"({"version":1,"board":)" + boardText() + R"(,"events":[)";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    // ATT is still running, so its end is the clock passed in, 754567, and it is marked open.
    EXPECT_NE(text.find(R"({"id":1,"category":"ATT","startMs":10000,"endMs":754567,"open":true,)"
                        R"("descriptors":[{"id":"H1","atMs":10000}]})"),
              std::string::npos);
    EXPECT_NE(text.find(R"("clockMs":754567,"syncOffsetMs":3250,"videoPath":"/videos/match.mp4"})"),
              std::string::npos);

    // With no video the key is absent, not written as null.
    const std::string noVideo = MatchFile::encode({board, reg.events(), {}, {}, std::nullopt});
    EXPECT_EQ(noVideo.find("videoPath"), std::string::npos);
    EXPECT_EQ(noVideo.find('\n'), std::string::npos) << "compact";
}

TEST(MatchFile, RoundTripsBoardEventsAndTimes)
{
    Board board = defaultBoard();
    // A changed name makes sure the board comes from the text: a restore that fell back on the
    // default board would fail the comparison.
    board.name = "Away games";
    MatchRegister reg(board);
    reg.press("DEF", fromMs(1000));
    reg.press("SB", fromMs(2000));
    const auto text
        = MatchFile::encode({board, reg.events(), fromMs(5000), fromMs(777), QString("v.mp4")});
    const auto file = MatchFile::parse(text);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->clock, fromMs(5000));
    EXPECT_EQ(file->syncOffset, fromMs(777));
    EXPECT_EQ(file->videoPath, QString("v.mp4"));
    const auto restored = file->restore();
    ASSERT_TRUE(restored) << restored.error().english().toStdString();
    EXPECT_EQ(restored.value().board, board);
    ASSERT_EQ(restored.value().events.size(), 1u);
    // DEF starts at 1000 ms and is still open, so it ends at the clock, 5000 ms: 0:01-0:05. The SB
    // press adds a descriptor to it and makes no second clip.
    EXPECT_EQ(tagEventText(*restored.value().events[0]), "TagEvent#1(DEF 0:01-0:05 OPEN [H1,SB])");
}

TEST(MatchFile, ParsesOnlyVersionOneOfTheRightShape)
{
    const std::string board = boardText();
    struct Case
    {
        std::string text;
        bool parsed;
    };
    // The version must be the number 1, so 1.0 passes and "1" does not. Events must be an array,
    // but its entries are not judged here, nor is the type of the video path. The last case nests
    // 100,000 arrays, which has to come back as a refusal and not exhaust the stack.
    const Case cases[] = {
        {R"({"version":1,"board":)" + board + R"(,"events":[]})", true},
        {R"({"version":1.0,"board":)" + board + R"(,"events":[1,"x",null]})", true},
        {R"({"version":2,"board":)" + board + R"(,"events":[]})", false},
        {R"({"version":"1","board":)" + board + R"(,"events":[]})", false},
        {R"({"board":)" + board + R"(,"events":[]})", false},
        {R"({"version":1,"board":[],"events":[]})", false},
        {R"({"version":1,"board":)" + board + R"(,"events":{}})", false},
        {R"({"version":1,"board":)" + board + R"(})", false},
        {R"({"version":1,"board":)" + board + R"(,"events":[],"videoPath":5})", true},
        {"", false},
        {"[]", false},
        {"{\"version\":1,\"board\":" + board.substr(0, board.size() / 2), false},
        {"\xff\xfe{}", false},
        {std::string(100000, '[') + std::string(100000, ']'), false},
    };
    // Only the first 80 characters are printed, as the nested case is 200,000 long.
    for (const Case &c : cases)
        EXPECT_EQ(MatchFile::parse(c.text).has_value(), c.parsed) << c.text.substr(0, 80);
}

TEST(MatchFile, ToleratesOddTimesAndSaysWhichItCouldNotRead)
{
    const std::string board = boardText();
    struct Case
    {
        const char *times;
        std::int64_t clockMs;
        std::int64_t syncMs;
        bool unreadable;
    };
    // A missing time is 0 and no fault, but null or a string is unreadable and also gives 0.
    // Fractions are cut, 1234.9 to 1234. A negative clock becomes 0 while a negative offset stays,
    // and both are held within 1'000'000'000'000 ms, even for a number too large for a signed
    // 64-bit integer.
    const Case cases[] = {
        {"", 0, 0, false},
        {R"(,"clockMs":-5000,"syncOffsetMs":-20)", 0, -20, false},
        {R"(,"clockMs":1234.9,"syncOffsetMs":"7")", 1234, 0, true},
        {R"(,"clockMs":1e300,"syncOffsetMs":-1e300)", 1'000'000'000'000, -1'000'000'000'000, false},
        {R"(,"clockMs":18446744073709551615)", 1'000'000'000'000, 0, false},
        {R"(,"clockMs":null)", 0, 0, true},
    };
    for (const Case &c : cases) {
        // The times are appended after the events, which is why each non-empty case begins with a
        // comma.
        const auto file = MatchFile::parse(
            R"({"version":1,"board":)" + board
            + R"(,"events":[{"id":1,"category":"SHOT","startMs":0,"endMs":1}])" + c.times + "}");
        ASSERT_TRUE(file) << c.times;
        EXPECT_EQ(toWholeMs(file->clock), c.clockMs) << c.times;
        EXPECT_EQ(toWholeMs(file->syncOffset), c.syncMs) << c.times;
        EXPECT_EQ(file->timesUnreadable, c.unreadable) << c.times;
        // The flag set by the parse must reach the restored match's own count of what was left
        // out.
        EXPECT_EQ(file->restore().value().leftOut.times, c.unreadable) << c.times;
    }
}

// One bad clip or button must not cost the rest of the match: it is left out and counted.
TEST(MatchFile, RestoreKeepsWhatItCanReadAndCountsTheRest)
{
    Board withBadButton = defaultBoard();
    Json boardJson = boardToJson(withBadButton);
    // An unknown kind spoils one button only; the rest of the board must survive it.
    boardJson["buttons"][1]["kind"] = "lever";
    const std::string board = dumpCompact(boardJson);
    // Of five entries, three are left out: the bare 7, clip 2 without a category and clip 3 whose
    // note is a number. Clips 1 and 4 stay, in order. The video path is an array, so it is
    // reported and dropped.
    const std::string text = R"({"version":1,"board":)" + board + R"(,"events":[)" + R"(7,)"
                             + R"({"id":1,"category":"SHOT","startMs":0,"endMs":1000},)"
                             + R"({"id":2,"startMs":0,"endMs":1000},)"
                             + R"({"id":3,"category":"SHOT","startMs":0,"endMs":1000,"note":5},)"
                             + R"({"id":4,"category":"SHOT","startMs":2000,"endMs":3000})"
                             + R"(],"videoPath":["v.mp4"]})";
    const auto file = MatchFile::parse(text);
    ASSERT_TRUE(file);
    const auto restored = file->restore();
    ASSERT_TRUE(restored) << restored.error().english().toStdString();
    const RestoredMatch &match = restored.value();
    ASSERT_EQ(match.events.size(), 2u);
    EXPECT_EQ(match.events[0]->id, 1);
    EXPECT_EQ(match.events[1]->id, 4);
    EXPECT_EQ(match.leftOut.events, 3);
    EXPECT_EQ(match.leftOut.buttons, 1);
    EXPECT_EQ(match.board.buttons.size(), defaultBoard().buttons.size() - 1);
    EXPECT_TRUE(match.leftOut.videoPath);
    EXPECT_FALSE(match.videoPath);
    EXPECT_TRUE(match.leftOut.any());
}

TEST(MatchFile, AClipWhoseTagTheBoardLacksGetsAGreyButtonInsteadOfBeingDropped)
{
    Board board = defaultBoard();
    board.buttons.clear();
    // findButton points into a temporary board that lives until the end of this statement, so the
    // button has to be copied within it.
    board.buttons.push_back(*findButton(defaultBoard(), "GOAL"));
    const std::string text = R"({"version":1,"board":)" + dumpCompact(boardToJson(board))
                             + R"(,"events":[)"
                             + R"({"id":1,"category":"SHOT","startMs":0,"endMs":1000},)"
                             + R"({"id":2,"category":"Press high","startMs":0,"endMs":1000},)"
                             + R"({"id":3,"category":"SHOT","startMs":5000,"endMs":6000},)"
                             + R"({"id":4,"category":"GOAL","startMs":0,"endMs":1000})" + R"(]})";
    const auto restored = MatchFile::parse(text)->restore();
    ASSERT_TRUE(restored);
    const RestoredMatch &match = restored.value();
    EXPECT_EQ(match.events.size(), 3u);
    EXPECT_EQ(match.leftOut.events, 1) << "a label cannot cut clips";
    EXPECT_EQ(match.leftOut.buttons, 0);
    // SHOT is used by two clips but gets one button, and the added names come in the order the
    // clips first use them.
    EXPECT_EQ(match.buttonsAdded, (std::vector<QString>{"SHOT", "Press high"}));
    const ButtonDef *added = findButton(match.board, "Press high");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->kind, ButtonKind::category);
    EXPECT_EQ(added->name, "Press high");
    // Opaque, with red, green and blue equal.
    EXPECT_EQ(added->color, 0xFF9E9E9Eu);
    EXPECT_NE(findButton(match.board, "SHOT")->bounds, added->bounds) << "placed apart";
    MatchRegister reg(match.board);
    reg.loadEvents(match.events);
    EXPECT_EQ(reg.events().size(), 3u) << "every kept clip fits the board";
}

TEST(MatchFile, RestoreRefusesOnlyAnUnreadableBoard)
{
    // This board is a JSON object, so the parse lets it through; it is the restore that looks
    // inside and refuses.
    const std::string badBoard = R"({"format":"other","buttons":[]})";
    EXPECT_FALSE(
        MatchFile::parse(R"({"version":1,"board":)" + badBoard + R"(,"events":[]})")->restore());
}

TEST(MatchStore, ReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    // The folders do not exist yet: reading gives nothing, and the first write has to create them.
    MatchStore store(dir.filePath("nested/Kavrin/match.json"));
    EXPECT_FALSE(store.readText());
    ASSERT_TRUE(store.writeImmediately("first"));
    ASSERT_TRUE(store.writeInBackgroundThread("second, longer"));
    EXPECT_EQ(store.readText(), std::string("second, longer"));
    // Shorter than the text before it, so bytes left over from the old content would show.
    ASSERT_TRUE(store.writeImmediately("3"));
    EXPECT_EQ(store.readText(), std::string("3"));
    EXPECT_FALSE(QFile::exists(store.backgroundTempPath()));
    EXPECT_FALSE(QFile::exists(store.immediateTempPath()));
}

TEST(MatchStore, ReportsAFolderItCannotCreate)
{
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so the path below it cannot be created, and
    // both ways of writing must report that.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MatchStore store(dir.filePath("file/Kavrin/match.json"));
    EXPECT_FALSE(store.writeImmediately("x"));
    EXPECT_FALSE(store.writeInBackgroundThread("x"));
}

} // namespace
