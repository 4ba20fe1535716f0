// Every refusal the board editor and the library put into a notice, brought about with real files
// and read in Indonesian: the reason is in the window's language too, never an English sentence.
#include "board/BoardJson.h"
#include "board/DefaultBoard.h"
#include "library/LibraryFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

// Words an English reason cannot do without, and that no Indonesian sentence holds.
const QRegularExpression
    kEnglish(QStringLiteral(
                 "\\b(the|is|not|was|could|does|holds|missing|valid|nothing|button|cannot|its)\\b"),
             QRegularExpression::CaseInsensitiveOption);

class RefusalWords : public LibraryFixture
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // The default board, changed.
    static QByteArray board(const std::function<void(Json &)> &change)
    {
        Json json = boardToJson(defaultBoard());
        change(json);
        return QByteArray::fromStdString(json.dump());
    }
    void expectIndonesian(const char *what)
    {
        const QString indonesian = workspace->notices().text(Language::id);
        SCOPED_TRACE(what);
        SCOPED_TRACE(workspace->notices().text(Language::en).toStdString());
        EXPECT_FALSE(indonesian.isEmpty());
        EXPECT_FALSE(kEnglish.match(indonesian).hasMatch()) << indonesian.toStdString();
        workspace->notices().dismiss();
    }

    QTemporaryDir dir;
};

TEST_F(RefusalWords, EveryBoardFileTheEditorRefusesIsRefusedInIndonesian)
{
    const std::pair<const char *, QByteArray> files[] = {
        {"not JSON", "{nope"},
        {"not an object", "[1, 2]"},
        {"another format", board([](Json &b) { b["format"] = "board"; })},
        {"no buttons", board([](Json &b) { b.erase("buttons"); })},
        {"buttons not a list", board([](Json &b) { b["buttons"] = Json::object(); })},
        {"name a number", board([](Json &b) { b["name"] = 5; })},
        {"button not an object", board([](Json &b) { b["buttons"][2] = 5; })},
        {"w a text", board([](Json &b) { b["buttons"][1]["w"] = "wide"; })},
        {"autoAdd a number", board([](Json &b) { b["buttons"][1]["autoAdd"] = 1; })},
        {"unknown shape", board([](Json &b) { b["buttons"][1]["shape"] = "hexagon"; })},
    };
    int index = 0;
    for (const auto &[what, bytes] : files) {
        QCoro::waitFor(
            workspace->importBoard(write(QStringLiteral("board%1.json").arg(++index), bytes)));
        expectIndonesian(what);
    }
    QCoro::waitFor(workspace->importBoard(dir.filePath("no such board.json")));
    expectIndonesian("a file that cannot be read");
}

TEST_F(RefusalWords, EveryReasonTheLibraryGivesIsInIndonesian)
{
    // A new match from a board file that is no board.
    NewMatch fromFile{"Final", QDate(2026, 12, 16), {}, NewMatch::BoardChoice::file, {}};
    fromFile.boardFile
        = write("shape.json", board([](Json &b) { b["buttons"][0]["shape"] = "hexagon"; }));
    EXPECT_FALSE(run(desk->create(fromFile)));
    expectIndonesian("a new match from a bad board");

    // Exports of a match that is not open, whose file is not a match, holds a board that cannot be
    // read, or is gone.
    const QString first = library->openInfo().id;
    ASSERT_TRUE(run(desk->create({"Second", QDate(2026, 12, 16), {}, {}, {}})));
    ASSERT_NE(library->openInfo().id, first);
    const QString entry = library->entryPath(first);
    Json badBoard = *parseJsonText(matchText(1));
    badBoard["board"]["buttons"] = "none";
    const std::pair<const char *, std::optional<QByteArray>> damages[] = {
        {"not a match", QByteArray("[]")},
        {"a bad board", QByteArray::fromStdString(badBoard.dump())},
        {"gone", std::nullopt},
    };
    for (const auto &[what, text] : damages) {
        QFile::remove(entry);
        if (text)
            QFile::copy(write("entry", *text), entry);
        EXPECT_FALSE(desk->saveExport(dir.filePath("out.xml"), desk->editListOf(first)));
        expectIndonesian(what);
        EXPECT_FALSE(desk->saveExport(dir.filePath("out.csv"), desk->csvOf(first)));
        expectIndonesian(what);
    }
}

} // namespace
