/*
 * Checks editing of the board's buttons and the capture of a shortcut key for one of them. Edits
 * go through the Workspace; those that change buttons take effect in the match register, while
 * changes of look leave it and its clips alone. A ShortcutCapture is started for a button id and
 * fed key presses until it ends, and it writes the accepted key to the board itself. Its message
 * is a function of the language, so the text is chosen when it is read.
 */
#include "support/WorkspaceFixture.h"
#include "workspace/boardeditor/ShortcutCapture.h"

#include <QSignalSpy>

namespace {

class BoardEditor : public WorkspaceFixture
{
protected:
    // Looks the button up afresh on each call, so a test sees the board as it stands after the
    // latest edit.
    const ButtonDef &button(const char *id) const
    {
        const ButtonDef *found = findButton(workspace->board(), id);
        EXPECT_TRUE(found) << id;
        return *found;
    }
    // A capture without a message gives an empty string, which lets the case table write "" for a
    // key taken silently.
    QString message(const ShortcutCapture &capture, Language language = Language::en) const
    {
        return capture.message() ? capture.message()(language) : QString();
    }
};

TEST_F(BoardEditor, AddDuplicateAndRemoveSelectTheRightButtonAndRebuildTheRegister)
{
    const std::size_t before = workspace->board().buttons.size();
    workspace->addButton(ButtonKind::category, Language::id);
    EXPECT_EQ(workspace->selectedButtonId(), "TAG1");
    // The language passed to addButton decides the stored name, here the Indonesian one.
    EXPECT_EQ(button("TAG1").name, "Tag baru");
    EXPECT_TRUE(workspace->matchRegister().button("TAG1") != nullptr);

    workspace->selectButton("SHOT");
    workspace->duplicateSelectedButton();
    EXPECT_EQ(workspace->selectedButtonId(), "TAG2");
    EXPECT_EQ(button("TAG2").bounds, QRectF(40, 40, 200, 96));
    // A key belongs to one button at a time, so the copy starts without SHOT's key.
    EXPECT_FALSE(button("TAG2").key);

    // Attached after the add and the duplicate, so the single announcement counted below is the
    // removal's.
    QSignalSpy focus(workspace.get(), &Workspace::changed);
    workspace->removeSelectedButton();
    EXPECT_TRUE(workspace->selectedButtonId().isEmpty());
    EXPECT_FALSE(findButton(workspace->board(), "TAG2"));
    EXPECT_FALSE(workspace->matchRegister().button("TAG2") != nullptr);
    // TAG1 is still there: two buttons were added and one was removed.
    EXPECT_EQ(workspace->board().buttons.size(), before + 1);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_TRUE(focus.at(0).at(0).value<Changes>().testFlag(Change::focus))
        << "the keyboard goes back to the workspace";

    workspace->removeSelectedButton();
    EXPECT_EQ(workspace->board().buttons.size(), before + 1) << "nothing selected: nothing goes";
}

TEST_F(BoardEditor, ABehaviourEditTakesEffectOnTheNextPress)
{
    workspace->editButton("SHOT", [](ButtonDef &b) { b.preMs = std::chrono::milliseconds(1000); });
    pressAt("SHOT", seconds(20));
    // The lead time is now 1 s, so a press at 20 s starts its clip at 19 s.
    EXPECT_EQ(event(0)->start, seconds(19));
}

TEST_F(BoardEditor, CapturedKeysAreTakenFromOtherButtonsAndWarnAboutShortcuts)
{
    struct Case
    {
        KeyId key;
        const char *message;
        bool stillCapturing;
    };
    // The cases share one board and run in order. The first moves A from ATT to SHOT, and each
    // later accepted key replaces the one SHOT got before. Clashing with a Premiere shortcut only
    // warns, while Space is refused and the capture stays open for another try.
    const Case cases[] = {
        {'a', "Moved from \"Attacking phase\".", false},
        {'j',
         "J is also a Premiere shortcut (Play backwards (press again for faster)). On this board, "
         "the board button wins.",
         false},
        {Keys::backspace,
         "Backspace is also a Premiere shortcut (Delete selected clip). On this "
         "board, the board button wins.",
         false},
        {Keys::functionKey(5), "", false},
        {Keys::space, "Space is the whistle. Pick another key.", true},
    };
    for (const auto &[key, expected, stillCapturing] : cases) {
        ShortcutCapture capture(workspace->boardEditor(), "SHOT");
        capture.start();
        capture.keyDown(key);
        EXPECT_EQ(message(capture), QString::fromUtf8(expected)) << keyLabel(key).toStdString();
        EXPECT_EQ(capture.isCapturing(), stillCapturing) << keyLabel(key).toStdString();
        if (!stillCapturing) {
            EXPECT_EQ(button("SHOT").key, key);
        }
    }
    // ATT lost A in the first case and does not get it back when SHOT moves on to other keys.
    EXPECT_FALSE(button("ATT").key) << "the key left the button that held it";
}

TEST_F(BoardEditor, EscapeAndTabEndTheCaptureUnchangedAndDeleteClearsTheKey)
{
    for (const KeyId key : {Keys::escape, Keys::tab}) {
        ShortcutCapture capture(workspace->boardEditor(), "SHOT");
        capture.start();
        capture.keyDown(key);
        EXPECT_FALSE(capture.isCapturing());
        EXPECT_EQ(button("SHOT").key, KeyId{'s'});
    }
    ShortcutCapture capture(workspace->boardEditor(), "SHOT");
    capture.start();
    // Space is refused and leaves a message while the capture goes on, so the next step can show
    // that Delete removes that message too. Delete clears the key, unlike Backspace, which can be
    // assigned.
    capture.keyDown(Keys::space);
    capture.keyDown(Keys::deleteKey);
    EXPECT_FALSE(capture.isCapturing());
    EXPECT_FALSE(capture.message()) << "clearing drops the message";
    EXPECT_FALSE(button("SHOT").key);
}

TEST_F(BoardEditor, TheMovedMessageNamesTheButtonInEitherLanguage)
{
    ShortcutCapture capture(workspace->boardEditor(), "SHOT");
    capture.start();
    // D is held by DEF, whose display name appears in the message rather than its id.
    capture.keyDown('d');
    EXPECT_EQ(message(capture, Language::id), "Dipindahkan dari \"Defending phase\".");
}

TEST_F(BoardEditor, LookChangesKeepTheRegister)
{
    pressAt("SHOT", seconds(20));
    workspace->editBoardLook([](Board &board) { board.name = "Cup final"; });
    EXPECT_EQ(workspace->board().name, "Cup final");
    // The clip made before the edit is still there; a rebuilt register would have come up empty.
    EXPECT_EQ(eventCount(), 1u);
}

} // namespace
