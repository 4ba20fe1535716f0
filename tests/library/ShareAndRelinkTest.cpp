// A match carried to another machine in one file, and its video found again there: beside the
// shared file, in the folder of the last video, or picked by the analyst with its length checked.
#include "library/LibraryFixture.h"
#include "video/VideoSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;

// Drives the desk and the workspace through real files in a temporary folder: a match is tagged
// against a copied fixture video, written out as a shared file or an edit list, and read back as a
// new match. The relinking tests then open that match and check which video path and kick-off the
// workspace ends up with. The desk exports, imports and switches matches, the library says which
// one is open, and the workspace holds the video, the offset and the tags. The order matters:
// video before kick-off, export before import, import before opening. One test leaves a coroutine
// running on purpose, to see what is refused meanwhile.
const QString kFixtures = QStringLiteral(KAVRIN_FIXTURE_VIDEOS);

class ShareAndRelink : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(clubVideos()));
        ASSERT_TRUE(QDir().mkpath(sharedFolder()));
        // QFile::copy makes no folders, so both must exist first. Tests may delete or duplicate
        // this copy without touching the fixture, and its new name, game.mp4, is the one the
        // shared file and the prompts must show.
        ASSERT_TRUE(QFile::copy(kFixtures + "/match25.mp4", clubVideos() + "/game.mp4"));
    }
    QString clubVideos() const { return elsewhere.filePath("club/videos"); }
    QString sharedFolder() const { return elsewhere.filePath("usb"); }

    // The analyst's match: the video open, kick-off at 2 s, two shots.
    void tagAMatchWithVideo()
    {
        QCoro::waitFor(workspace->loadVideo(clubVideos() + "/game.mp4"));
        ASSERT_FALSE(workspace->videoPath().isEmpty());
        // No kick-off is marked yet, so match time still equals video time: seeking to 2 s and
        // marking there gives an offset of 2 s.
        QCoro::waitFor(workspace->seekToMatchTime(2s));
        QCoro::waitFor(workspace->markKickOff());
        ASSERT_EQ(workspace->syncOffset(), Micros{2s});
        // From here on, seeks count from the kick-off: 10 s and 20 s of the match are 12 s and 22
        // s of the file, both inside its 30 s.
        QCoro::waitFor(workspace->seekToMatchTime(10s));
        workspace->pressButton("SHOT");
        QCoro::waitFor(workspace->seekToMatchTime(20s));
        workspace->pressButton("SHOT");
        ASSERT_EQ(tagCount(), 2u);
        // The tests dereference this optional without a check of their own.
        ASSERT_TRUE(library->openInfo().video);
    }
    // Exports the open match and imports it as a new one; the new id.
    QString shareAndImport()
    {
        // The path goes in without a suffix; the export adds .kavrin-match, so the import has to
        // name the file with it.
        const QString path = sharedFolder() + "/final";
        // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function
        // that returns a value. A failed import gives back an empty id.
        EXPECT_TRUE(desk->exportShare(library->openInfo().id, path));
        const auto id = desk->importShare(path + ".kavrin-match");
        EXPECT_TRUE(id);
        return id.value_or(QString());
    }

    // Kept apart from the app's own folder, as the places a user's files would be; each test gets
    // a fresh one, removed with the fixture.
    QTemporaryDir elsewhere;
};

TEST_F(ShareAndRelink, TheSharedFileCarriesTheVideosNameSizeAndLengthButNoFolder)
{
    tagAMatchWithVideo();
    const auto video = *library->openInfo().video;
    EXPECT_EQ(video.name, "game.mp4");
    EXPECT_EQ(video.size, QFileInfo(clubVideos() + "/game.mp4").size());
    // In milliseconds with 100 to spare, so 29,900 to 30,100 pass.
    EXPECT_NEAR(static_cast<double>(video.durationMs), 30000.0, 100.0);

    ASSERT_TRUE(desk->exportShare(library->openInfo().id, sharedFolder() + "/final"));
    EXPECT_EQ(notice(), "Saved " + library->openInfo().name + " to final.kavrin-match.");
    QFile file(sharedFolder() + "/final.kavrin-match");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto json = parseJsonText(file.readAll().toStdString());
    ASSERT_TRUE(json);
    // The bare name: the exporting machine's folder would mean nothing on another one.
    EXPECT_EQ((*json)["videoPath"], "game.mp4");
    EXPECT_EQ((*json)["library"]["video"]["name"], "game.mp4");
    EXPECT_EQ((*json)["library"]["video"]["size"], video.size);
    EXPECT_EQ((*json)["events"].size(), 2u);
}

TEST_F(ShareAndRelink, AVideoBesideTheSharedFileOpensWithTheMatchAndItsKickOff)
{
    tagAMatchWithVideo();
    // The club's folder still holds the same video, so this also settles precedence: the copy
    // beside the shared file wins over the last video folder.
    ASSERT_TRUE(QFile::copy(clubVideos() + "/game.mp4", sharedFolder() + "/game.mp4"));
    const QString imported = shareAndImport();
    ASSERT_TRUE(run(desk->open(imported)));
    EXPECT_EQ(tagCount(), 2u);
    EXPECT_EQ(workspace->videoPath(), QDir(sharedFolder()).filePath("game.mp4"));
    EXPECT_EQ(workspace->syncOffset(), Micros{2s});
}

TEST_F(ShareAndRelink, AMovedVideoIsFoundByNameAndSizeInTheLastVideoFolder)
{
    tagAMatchWithVideo();
    const QString imported = shareAndImport();
    // Nothing beside the shared file; the club's folder is where the last video came from.
    ASSERT_TRUE(run(desk->open(imported)));
    EXPECT_EQ(workspace->videoPath(), QDir(clubVideos()).filePath("game.mp4"));
    EXPECT_EQ(workspace->syncOffset(), Micros{2s}) << "the kick-off stays with the match";
    // Only the start is compared, as the rest names a temporary folder that differs from run to
    // run.
    EXPECT_TRUE(notice().startsWith("Linked the video game.mp4 from ")) << notice().toStdString();
    // Saved with its new place.
    workspace->saveMatchNow();
    EXPECT_TRUE(QFile(context->matchFilePath()).open(QIODevice::ReadOnly));
    // Starting again reads the state back from disk, so the path checked below is the saved one
    // and not a leftover in memory.
    restart();
    EXPECT_EQ(library->openInfo().id, imported);
    EXPECT_EQ(workspace->videoPath(), QDir(clubVideos()).filePath("game.mp4"));
}

TEST_F(ShareAndRelink, AVideoOfAnotherLengthIsLinkedOnlyWhenTheAnalystSaysSo)
{
    tagAMatchWithVideo();
    const QString imported = shareAndImport();
    // The last video's folder no longer holds it; the analyst picks a ten-second file.
    ASSERT_TRUE(QFile::remove(clubVideos() + "/game.mp4"));
    // The new name keeps the search by name and size from finding it; only the analyst's pick can
    // bring it in.
    ASSERT_TRUE(QFile::copy(kFixtures + "/silent25.mp4", sharedFolder() + "/short.mp4"));
    QStringList asked;
    // Captured by reference, so changing it later changes the answer of prompts already installed.
    bool linkAnyway = false;
    QByteArray listWhileAsked;
    // Kept as a lambda because the prompts are installed again after the restart. They refer to
    // this test's locals, so they must not be called once its body has ended.
    const auto prompts = [&] {
        // The first prompt gets the missing video's name and returns the path picked. The second
        // gets the picked file's name, its length and the stored length, and returns whether to
        // link it all the same.
        desk->setRelinkPrompts({[&](const QString &name) {
                                    asked << "pick " + name;
                                    return sharedFolder() + "/short.mp4";
                                },
                                [&](const QString &file, Micros found, Micros stored) {
                                    // Whole seconds by integer division of microseconds:
                                    // 10,000,000 becomes 10, and any fraction is dropped.
                                    asked << QStringLiteral("length %1 %2 %3")
                                                 .arg(file)
                                                 .arg(found.count() / 1'000'000)
                                                 .arg(stored.count() / 1'000'000);
                                    // Read while the question is still open; a look afterwards
                                    // could not tell a file never noted from one noted and taken
                                    // back.
                                    listWhileAsked = appFolder.readFile("matches/library.json");
                                    return linkAnyway;
                                }});
    };
    prompts();
    // Opening succeeds even though the link is refused: the match and its tags can be used without
    // the video.
    ASSERT_TRUE(run(desk->open(imported)));
    EXPECT_EQ(asked, (QStringList{"pick game.mp4", "length short.mp4 10 30"}));
    EXPECT_TRUE(workspace->videoPath().isEmpty()) << "refused: the video stays missing";
    EXPECT_TRUE(workspace->missingVideo());
    EXPECT_EQ(tagCount(), 2u);
    EXPECT_FALSE(listWhileAsked.contains("short.mp4")) << "nothing is noted before the answer";
    EXPECT_FALSE(appFolder.readFile("matches/library.json").contains("short.mp4"));
    EXPECT_EQ(library->lastVideoFolder(), clubVideos())
        << "the refused file's folder is not the last video folder";

    // The next start asks again rather than linking the refused file by itself.
    restart();
    // Checked before the prompts are installed again, so this shows what the start did by itself.
    EXPECT_TRUE(workspace->missingVideo());
    EXPECT_TRUE(workspace->videoPath().isEmpty());
    prompts();
    // Still holds the questions from the first opening; without clearing, the comparison below
    // would see four entries.
    asked.clear();
    ASSERT_FALSE(run(desk->relinkMissingVideo()));
    EXPECT_EQ(asked, (QStringList{"pick game.mp4", "length short.mp4 10 30"}));

    linkAnyway = true;
    ASSERT_TRUE(run(desk->relinkMissingVideo()));
    EXPECT_EQ(workspace->videoPath(), sharedFolder() + "/short.mp4");
    // A video of another length doesn't move the kick-off.
    EXPECT_EQ(workspace->syncOffset(), Micros{2s});
}

TEST_F(ShareAndRelink, AnEditListImportedBesideAVideoTakesItsKickOffAndItsVideo)
{
    tagAMatchWithVideo();
    std::vector<Micros> starts;
    // The start times are copied out now, because opening the imported match below puts other
    // events in the register.
    for (const TagEventPtr &event : workspace->matchRegister().events())
        starts.push_back(event->start);
    const QString path = sharedFolder() + "/suite.xml";
    ASSERT_TRUE(desk->saveExport(path, desk->editListOf(library->openInfo().id)));
    // The club's video is still open with its 2 s kick-off, and openVideo gives the new match
    // both.
    const auto id = QCoro::waitFor(desk->importEditList(path, EditListVideo::openVideo));
    ASSERT_TRUE(id);
    ASSERT_TRUE(run(desk->open(*id)));
    EXPECT_EQ(workspace->videoPath(), clubVideos() + "/game.mp4");
    EXPECT_EQ(workspace->syncOffset(), Micros{2s});
    std::vector<Micros> importedStarts;
    for (const TagEventPtr &event : workspace->matchRegister().events())
        importedStarts.push_back(event->start);
    EXPECT_EQ(importedStarts, starts) << "the same match times against the same video";
}

TEST_F(ShareAndRelink, AMatchIsNotLeftWhileItsVideoIsStillOpening)
{
    MatchInfo other;
    other.name = QStringLiteral("Other");
    ASSERT_TRUE(library->add(other, {matchText(2), 2, {}}, QDateTime::currentDateTime()));
    const QString open = library->openInfo().id;
    // The task is held, not waited for: a QCoro task starts running when called, so the video
    // counts as opening until the wait below lets it finish.
    auto opening = workspace->loadVideo(clubVideos() + "/game.mp4");
    ASSERT_FALSE(workspace->openingVideo().isEmpty());
    EXPECT_FALSE(run(desk->open(other.id)));
    EXPECT_EQ(notice(), "The video is still opening; try again once it shows.");
    QCoro::waitFor(std::move(opening));
    EXPECT_EQ(library->openInfo().id, open);
    EXPECT_EQ(workspace->videoPath(), clubVideos() + "/game.mp4")
        << "the video stays with its match";
    ASSERT_TRUE(run(desk->open(other.id)));
    EXPECT_TRUE(workspace->videoPath().isEmpty());

    // Back again; while the match is read, a press and another switch say which match opens.
    // A press as the window lets go of the match it leaves.
    QString pressNotice;
    bool pressed = false;
    // Connected before the switch begins, since the workspace may report the change before open()
    // has even returned its task.
    const auto connection = QObject::connect(workspace.get(), &Workspace::changed, [&] {
        // The order of the two conditions matters: signals before the reopening leave the flag
        // alone, and it is set before the press, so a change caused by the press itself can't
        // press again.
        if (workspace->isReopening() && !std::exchange(pressed, true)) {
            workspace->pressButton("SHOT");
            pressNotice = notice();
        }
    });
    // Again held unfinished, so the next call meets a switch in progress.
    auto switching = desk->open(open);
    EXPECT_FALSE(run(desk->open(other.id)));
    EXPECT_EQ(notice(), "Another match is still opening; try again in a moment.");
    EXPECT_TRUE(QCoro::waitFor(std::move(switching)));
    // The lambda refers to locals of this test, while the workspace belongs to the fixture and
    // outlives them.
    QObject::disconnect(connection);
    EXPECT_EQ(pressNotice, "Opening the match you chose…");
    EXPECT_EQ(library->openInfo().id, open);
}

TEST_F(ShareAndRelink, FilesThatAreNotMatchesAreRefusedAndNothingIsAdded)
{
    const std::size_t before = desk->scan().rows.size();
    struct Bad
    {
        const char *name;
        QByteArray bytes;
        const char *notice;
    };
    // Three kinds of refusal: text that is no JSON, 100,000 open brackets that would nest very
    // deep in a recursive parser, and well-formed JSON whose version 2 earns the notice about a
    // newer Kavrin instead.
    for (const Bad &bad :
         {Bad{"notes.kavrin-match",
              "shopping list",
              "notes.kavrin-match is not a Kavrin match; nothing was imported."},
          Bad{"deep.kavrin-match",
              QByteArray(100000, '['),
              "deep.kavrin-match is not a Kavrin match; nothing was imported."},
          Bad{"next.kavrin-match",
              R"({"version":2,"board":{},"events":[]})",
              "next.kavrin-match was saved by a newer Kavrin; update Kavrin to import it."}}) {
        const QString path = sharedFolder() + "/" + bad.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bad.bytes);
        // Closing flushes the buffered bytes, so the import sees the whole file.
        file.close();
        EXPECT_FALSE(desk->importShare(path)) << bad.name;
        EXPECT_EQ(notice(), bad.notice);
    }
    EXPECT_EQ(desk->scan().rows.size(), before);
}

} // namespace

namespace {

// The edit list through the desk, as the Matches page and "Export as" use it.
class EditListDesk : public LibraryFixture
{};

TEST_F(EditListDesk, AnEditListSavedFromOneMatchBecomesANewMatchWithTheSameClips)
{
    press("SHOT", 3);
    QTemporaryDir dir;
    const QString path = dir.filePath("final.xml");
    ASSERT_TRUE(desk->saveExport(path, desk->editListOf(library->openInfo().id)));
    EXPECT_EQ(notice(), "Saved final.xml.");
    // Imported without a video; the new match takes its name from the file, final.xml giving
    // "final".
    const auto id = QCoro::waitFor(desk->importEditList(path, EditListVideo::none));
    ASSERT_TRUE(id);
    EXPECT_EQ(notice(), "Imported 3 clips as final.");
    const auto imported = row(QStringLiteral("final"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->tags, 3);
    // Read from the entry's own file, so the clips are known to be on disk and not just in the
    // list.
    EXPECT_EQ(tagsInFile(library->entryPath(*id)), (std::vector<QString>{"SHOT", "SHOT", "SHOT"}));

    QFile hostile(dir.filePath("hostile.xml"));
    ASSERT_TRUE(hostile.open(QIODevice::WriteOnly));
    // The entity is declared but never used: the declaration alone is enough for the refusal.
    hostile.write("<!DOCTYPE file [<!ENTITY a \"b\">]><file/>");
    hostile.close();
    const std::size_t before = desk->scan().rows.size();
    EXPECT_FALSE(QCoro::waitFor(desk->importEditList(hostile.fileName(), EditListVideo::none)));
    EXPECT_EQ(notice(),
              "hostile.xml was not imported: the file declares a DTD or entities, which Kavrin "
              "does not read. Nothing was changed.");
    // The same notice read in the other language, without importing again.
    EXPECT_EQ(workspace->notices().text(Language::id),
              "hostile.xml tidak diimpor: file menyatakan DTD atau entitas, yang tidak dibaca "
              "Kavrin. Tidak ada yang diubah.")
        << "the reason speaks the window's language too";
    EXPECT_EQ(desk->scan().rows.size(), before);
}

} // namespace
