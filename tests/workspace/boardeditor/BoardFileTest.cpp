/*
 * Checks that a board survives a trip through a file and that an unusable file leaves the present
 * board untouched. Export and import are coroutines, so each test blocks on them with
 * QCoro::waitFor before looking at the board or the notice. Before a successful import the test
 * sets a different board, so equality afterwards can only come from the file. Files live in a
 * QTemporaryDir, which is removed when the test ends.
 */
#include "board/BoardFile.h"
#include "board/BoardJson.h"
#include "board/DefaultBoard.h"
#include "support/WorkspaceFixture.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using BoardFiles = WorkspaceFixture;

// Returns void because ASSERT_TRUE may only be used in such a function; a failure there leaves
// this helper, not the calling test. The file is flushed and closed when it goes out of scope.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(BoardFilePath, JsonIsAddedUnlessTheNameEndsSo)
{
    EXPECT_EQ(BoardFile::exportPath("/b/myboard"), "/b/myboard.json");
    // The ending is compared without regard to case, and the name is kept as typed, so no second
    // .json is added.
    EXPECT_EQ(BoardFile::exportPath("/b/MyBoard.JSON"), "/b/MyBoard.JSON");
    EXPECT_EQ(BoardFile::exportPath("/b/board.kavrin.json"), "/b/board.kavrin.json");
}

TEST_F(BoardFiles, ExportThenImportGivesAnEqualBoard)
{
    QTemporaryDir dir;
    Board board = defaultBoard();
    // Characters outside ASCII show whether the text keeps its encoding both ways; the odd 4321 ms
    // below would expose rounding to whole seconds.
    board.name = QString::fromUtf8("Futsal – Cup ñ");
    board.buttons[0].bounds = QRectF(40, 48, 208, 104);
    board.buttons[1].postMs = std::chrono::milliseconds(4321);
    workspace->setBoard(board);

    // The path has no ending, so the export adds .json; the notice and the import use the
    // completed name.
    QCoro::waitFor(workspace->exportBoard(dir.filePath("myboard")));
    const QString written = dir.filePath("myboard.json");
    EXPECT_EQ(notice(), "Board saved to " + written);
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("{\n  \"format\"")) << "two-space indent";

    workspace->setBoard(defaultBoard());
    QCoro::waitFor(workspace->importBoard(written));
    EXPECT_EQ(workspace->board(), board);
    EXPECT_TRUE(workspace->selectedButtonId().isEmpty());
}

TEST_F(BoardFiles, ABoardFileThatCannotBeUsedLeavesTheBoardAsItWas)
{
    QTemporaryDir dir;
    const Json good = boardToJson(defaultBoard());
    // Wraps one edit of a valid board as a function that makes the file text on demand. Each call
    // edits its own copy, so a case has just one defect and does not affect the next.
    auto edited = [good](std::function<void(Json &)> edit) {
        return [good, edit] {
            Json j = good;
            edit(j);
            return QByteArray::fromStdString(dumpCompact(j));
        };
    };
    auto bytes = [](const char *text) {
        return [text] {
            return QByteArray(text);
        };
    };
    // Cases go from no file and broken JSON through a wrong outer structure to single bad fields
    // of the first button. The label also names the case's file and shows up in a failure.
    const std::pair<const char *, std::function<QByteArray()>> cases[] = {
        {"missing file", bytes("")},
        {"not JSON", bytes("{\"format\": ")},
        {"not an object", bytes("[1, 2]")},
        {"wrong format", edited([](Json &j) { j["format"] = "other-board"; })},
        {"no format", edited([](Json &j) { j.erase("format"); })},
        {"no buttons", edited([](Json &j) { j.erase("buttons"); })},
        {"buttons not a list", edited([](Json &j) { j["buttons"] = "many"; })},
        {"a button without x", edited([](Json &j) { j["buttons"][0].erase("x"); })},
        {"a button without a name", edited([](Json &j) { j["buttons"][0].erase("name"); })},
        {"an unknown kind", edited([](Json &j) { j["buttons"][0]["kind"] = "tag"; })},
        {"an unknown shape", edited([](Json &j) { j["buttons"][0]["shape"] = "hexagon"; })},
        {"an unknown font", edited([](Json &j) { j["buttons"][0]["font"] = "giant"; })},
        {"an unknown background", edited([](Json &j) { j["background"] = "grass"; })},
        {"a colour of the wrong type",
         edited([](Json &j) { j["buttons"][0]["color"] = "orange"; })},
        {"times of the wrong type", edited([](Json &j) { j["buttons"][0]["preMs"] = "5s"; })},
    };
    // A name unlike the default's, so falling back to the default board would be noticed as well
    // as a partly applied import.
    Board custom = defaultBoard();
    custom.name = "Ours";
    workspace->setBoard(custom);
    for (const auto &[what, text] : cases) {
        const QString path = dir.filePath(QString::fromLatin1(what) + ".json");
        // The first case leaves its file unwritten; its empty text is a placeholder that is not
        // used.
        if (std::string(what) != "missing file")
            writeText(path, text());
        QCoro::waitFor(workspace->importBoard(path));
        EXPECT_TRUE(notice().startsWith("Could not read that board: ")) << what;
        // Longer than the fixed opening means that some reason follows it, whatever its wording.
        EXPECT_GT(notice().size(), QString("Could not read that board: ").size()) << what;
        EXPECT_EQ(workspace->board(), custom) << what;
    }
    // Reads the notice left by the last case in the other language.
    EXPECT_TRUE(notice(Language::id).startsWith("Board itu tidak bisa dibaca: "));
}

TEST_F(BoardFiles, ALaterVersionNumberReadsLikeTheFirst)
{
    QTemporaryDir dir;
    Json j = boardToJson(defaultBoard());
    j["version"] = 7;
    writeText(dir.filePath("v7.json"), QByteArray::fromStdString(dumpCompact(j)));
    // An empty board first, so the default one must have come from the file despite its version 7.
    workspace->setBoard(Board{});
    QCoro::waitFor(workspace->importBoard(dir.filePath("v7.json")));
    EXPECT_EQ(workspace->board(), defaultBoard());
}

} // namespace
