// The reel dialog's end line when the reel cannot be made whole: no ffmpeg, clips past the video's
// end; the lead fields as typed; and the playlists it edits kept in the match's own file.
#include "reel/ui/ReelDialog.h"
#include "app/AppContext.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "reel/PlaylistBook.h"
#include "reel/ReelMaker.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Gives each test three SHOT clips of 4 s in a register and a playlist book opened on a temporary
// folder. The tests drive the real dialog and then look at its end line, at the book in memory, or
// at the playlists read back from disk.
class ReelDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tests compare against English sentences, so the language is fixed before a dialog is
        // built.
        context.settings().chooseLocale(Language::en);
        for (int i = 0; i < 3; ++i) {
            auto clip = std::make_shared<TagEvent>();
            clip->id = i + 1;
            clip->category = QStringLiteral("SHOT");
            clip->start = Micros{(4 + i * 12) * 1'000'000LL}; // 4 s, 16 s and 28 s
            clip->end = clip->start + 4s;
            reg.insertEvent(clip, i);
        }
        // The tests that read the playlists back from disk ask for this same match id; change it
        // here and there together.
        book.open(QStringLiteral("0123456789ab"), QDateTime::currentDateTime());
    }

    // Makes a reel of every clip and gives the end line.
    QString endLine(ReelDialog::Input input)
    {
        input.videoPath = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath("match25.mp4");
        input.videoLength = 30s;
        // The events are read at the time of the call, so a clip that a test inserts beforehand is
        // part of the reel.
        input.listed = reg.events();
        ReelDialog dialog(input, book, reg, context.settings());
        dialog.show();
        // The book belongs to the fixture, so a test that calls endLine several times adds another
        // playlist with each call.
        QTest::mouseClick(child<QPushButton>(&dialog, "playlist-new"), Qt::LeftButton);
        // The output name is the same on each call. A second successful reel therefore meets the
        // file of the first, which the "reel (2).mp4" check relies on.
        dialog.setOutput(folder.filePath("reel.mp4"));
        QTest::mouseClick(child<QPushButton>(&dialog, "reel-make"), Qt::LeftButton);
        // Keeps the event loop running while the reel is made, for up to 60 s. A timeout is
        // recorded as a failure, and the status text reached so far is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isDone(); }, 60'000));
        return dialog.statusText();
    }

    // Members are built in the order they are declared. The folder comes first because the context
    // and the book take their paths from it, and it is destroyed after them.
    TempAppFolder folder;
    AppContext context{folder.folder()};
    MatchRegister reg{defaultBoard()};
    PlaylistBook book{PlaylistShelf(folder.filePath("playlists"))};
};

TEST_F(ReelDialogTest, EndLinesSayWhatWasMadeAndWhatWasLeftOut)
{
    struct Case
    {
        const char *name;
        QString ffmpeg;
        const char *starts;
        const char *contains;
    };
    // The order counts: the failing run goes first, while no reel.mp4 exists. Once the second case
    // has written the file, the check for a missing file could not hold any more.
    const Case cases[] = {
        {"no ffmpeg", folder.filePath("no-ffmpeg"), "ffmpeg could not be started", ""},
        // The third clip runs from 28 s to 32 s; the video ends at 30 s.
        {"a clip past the end is cut at the end", "ffmpeg", "Done: a reel of 3 clips", ""},
    };
    for (const Case &c : cases) {
        ReelDialog::Input input;
        input.ffmpeg = c.ffmpeg;
        const QString line = endLine(input);
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.starts)))
            << c.name << ": " << line.toStdString();
        // Ties the sentence to the disk: the file must exist exactly when the line is expected to
        // start with "Done", so false for the first case and true for the second.
        EXPECT_EQ(QFile::exists(folder.filePath("reel.mp4")), QString(c.starts).startsWith("Done"))
            << c.name;
    }
    // The third run in the same folder. The loop left a reel.mp4 behind, so this reel has to take
    // another name and say so.
    ReelDialog::Input again;
    const QString line = endLine(again);
    EXPECT_TRUE(line.contains("Saved as reel (2).mp4: reel.mp4 was already there and is kept."))
        << line.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("reel (2).mp4")));
}

TEST_F(ReelDialogTest, TheLeadFieldsTakeWhatIsTypedOnEnterOrWhenLeft)
{
    ReelDialog::Input input;
    // No video path is set, since this test edits the playlist and never makes a reel.
    input.listed = reg.events();
    ReelDialog dialog(input, book, reg, context.settings());
    dialog.show();
    // The keys below go to the focus widget, which needs a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(child<QPushButton>(&dialog, "playlist-new"), Qt::LeftButton);
    ASSERT_EQ(book.playlists().size(), 1u);
    auto *leadIn = child<QDoubleSpinBox>(&dialog, "playlist-lead-in");
    auto *leadOut = child<QDoubleSpinBox>(&dialog, "playlist-lead-out");
    ASSERT_TRUE(leadIn->isEnabled()) << "the first clip is chosen";
    // Reads the book again on each call and returns a copy of the entry, so a check sees the value
    // after the latest edit and not one kept from before.
    const auto firstEntry = [this] {
        return book.playlists().at(0).entries.at(0);
    };

    // Typed into a field clicked first, each with the whole text chosen by the keys.
    const auto type = [](QDoubleSpinBox *field, const char *text, Qt::Key end) {
        // The click lands on the line edit inside the spin box to give it the focus; the keys then
        // go to whichever widget has the focus, as they would for a user.
        QTest::mouseClick(field->findChild<QLineEdit *>(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), end);
    };
    // Typed seconds are stored as microseconds: 1.5 becomes 1'500'000. Return here and Enter in
    // the next edit are separate key codes in Qt, so both are tried.
    type(leadIn, "1.5", Qt::Key_Return);
    EXPECT_EQ(firstEntry().leadIn, Micros{1'500'000});
    type(leadIn, "10", Qt::Key_Enter);
    EXPECT_EQ(firstEntry().leadIn, Micros{10'000'000}) << "ten seconds, the most a lead takes";
    // Tab commits without Enter, and the value is negative, so a lead may also take time away from
    // a clip.
    type(leadOut, "-2.5", Qt::Key_Tab);
    EXPECT_EQ(firstEntry().leadOut, Micros{-2'500'000}) << "taken when the field is left";
    EXPECT_EQ(leadOut->text(), "-2.5 s");
    // Editing the lead-out must leave the lead-in of the same entry as it was.
    EXPECT_EQ(firstEntry().leadIn, Micros{10'000'000});
}

TEST_F(ReelDialogTest, AClipWhollyPastTheVideosEndIsLeftOutAndCounted)
{
    auto late = std::make_shared<TagEvent>();
    late->id = 9;
    late->category = QStringLiteral("SHOT");
    // The video is given as 30 s long, so 40 to 44 s lies wholly outside it. The third clip, 28 to
    // 32 s, is partly inside and still counts, which makes three clips in the reel and one left
    // out.
    late->start = 40s;
    late->end = 44s;
    reg.insertEvent(late, 3);
    ReelDialog::Input input;
    const QString line = endLine(input);
    EXPECT_TRUE(line.startsWith("Done: a reel of 3 clips")) << line.toStdString();
    EXPECT_TRUE(line.contains("1 clip left out (deleted, or outside the video)."))
        << line.toStdString();
    // A new shelf on the same folder reads what was written to disk, so the check does not depend
    // on the book's copy in memory.
    EXPECT_EQ(PlaylistShelf(folder.filePath("playlists"))
                  .read("0123456789ab", QDateTime::currentDateTime())
                  .playlists.at(0)
                  .entries.size(),
              4u)
        << "the playlist keeps the clip; only the reel leaves it out";
}

} // namespace

namespace {

TEST_F(ReelDialogTest, APlaylistIsDeletedOnlyOnceTheAnalystSaysSo)
{
    ReelDialog::Input input;
    input.listed = reg.events();
    ReelDialog dialog(input, book, reg, context.settings());
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "playlist-new"), Qt::LeftButton);
    ASSERT_EQ(book.playlists().size(), 1u);
    // The answer is set up before the click that raises the question, so it is ready when the box
    // shows. The answer's name is captured by value because the callback runs later.
    const auto deleteAnswering = [&dialog](const char *answer) {
        whenShown(QStringLiteral("playlist-delete-ask"), [answer](QWidget *box) {
            QTest::mouseClick(child<QPushButton>(box, QString::fromLatin1(answer)), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(&dialog, "playlist-delete"), Qt::LeftButton);
    };
    // No is tried first, so the playlist that survives it is the one Yes then deletes.
    deleteAnswering("playlist-delete-ask-no");
    EXPECT_EQ(book.playlists().size(), 1u) << "kept on No";
    deleteAnswering("playlist-delete-ask-yes");
    EXPECT_TRUE(book.playlists().empty());
    // Read through a new shelf: the deletion has to be on disk already, with the dialog still
    // open.
    EXPECT_TRUE(PlaylistShelf(folder.filePath("playlists"))
                    .read("0123456789ab", QDateTime::currentDateTime())
                    .playlists.empty())
        << "written at once";
    EXPECT_TRUE(child<QLabel>(&dialog, "playlist-empty")->isVisible());
}

} // namespace
