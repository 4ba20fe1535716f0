/*
 * Builds and takes down the library, workspace and desk for each test, and supplies match texts
 * and tag lists. The desk holds on to the library, workspace and settings, so it is made last and
 * destroyed first. `restart` depends on `stop` leaving everything saved and empty for `start` to
 * build anew on the same folder.
 */
#include "library/LibraryFixture.h"

#include "board/DefaultBoard.h"
#include "core/MatchFile.h"
#include "core/MatchRegister.h"

#include <QCoroTask>
#include <QFile>

void LibraryFixture::start()
{
    context = std::make_unique<AppContext>(appFolder.folder());
    // Fixes the language, so texts do not depend on the machine's locale.
    context->settings().chooseLocale(Language::en);
    library = std::make_unique<MatchLibrary>(context->matchesFolder(),
                                             MatchStore(context->matchFilePath()));
    library->settle(QDateTime::currentDateTime(), Language::en);
    workspace = std::make_unique<Workspace>(MatchStore(context->matchFilePath()));
    desk = std::make_unique<MatchDesk>(*library, *workspace, context->settings());
    QCoro::waitFor(workspace->reopenLastMatch());
}

void LibraryFixture::stop()
{
    // A test may stop the fixture itself; the teardown then finds no workspace and has nothing to
    // do.
    if (!workspace)
        return;
    // The desk needs the workspace still open to put its match away, so this precedes the close.
    desk->keepOpenMatch();
    workspace->close();
    desk.reset();
    workspace.reset();
    library.reset();
    context.reset();
}

void LibraryFixture::press(const char *buttonId, int times)
{
    // The clock is started if needed and left running for later presses.
    if (!workspace->isRunning())
        workspace->toggleClock();
    for (int i = 0; i < times; ++i)
        workspace->pressButton(QString::fromLatin1(buttonId));
}

std::optional<LibraryRow> LibraryFixture::row(const QString &name)
{
    for (const LibraryRow &found : desk->scan().rows)
        if (found.info.name == name)
            return found;
    return std::nullopt;
}

bool LibraryFixture::run(QCoro::Task<bool> task)
{
    return QCoro::waitFor(std::move(task));
}

std::string matchText(int tags, const char *tag, const QString &videoPath)
{
    const Board board = defaultBoard();
    MatchRegister reg(board);
    Micros t{1'000'000};
    const QString id = QString::fromLatin1(tag);
    for (int i = 0; i < tags; ++i) {
        reg.press(id, t);
        // Some tags stay open until pressed again, so a second press half a second later closes
        // them. Three tags are pressed at 1, 2 and 3 s, and the saved clock is 4 s.
        if (reg.events().back()->open)
            reg.press(id, t + Micros{500'000});
        t += Micros{1'000'000};
    }
    std::optional<QString> video;
    if (!videoPath.isEmpty())
        video = videoPath;
    return MatchFile::encode({board, reg.events(), t, Micros{0}, video});
}

// A file that cannot be opened or parsed gives an empty list, just like a match without clips.
std::vector<QString> tagsInFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    const auto parsed = MatchFile::parse(std::string_view(text.constData(), text.size()));
    std::vector<QString> tags;
    if (parsed)
        for (const TagEventPtr &event : parsed->events)
            tags.push_back(event->category);
    return tags;
}
