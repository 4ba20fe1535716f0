/*
 * Checks the shortcut table, the matching of key presses to actions, and the routing of keys
 * inside the workspace. actionFor compares a press with the table, modifiers included. KeyRouter
 * sits in front of it: a board button's own key is tried first, then the shortcuts, and on the
 * board and stats tabs the tagging keys are turned away. handleWorkspaceKey returns whether the
 * key was taken, which is not the same as whether anything changed.
 */
#include "workspace/keys/Shortcuts.h"
#include "board/DefaultBoard.h"
#include "support/WorkspaceFixture.h"
#include "workspace/keys/KeyRouter.h"

namespace {

// Builds a press as a keyboard would send it. Character keys pressed without Ctrl or Alt also
// carry text, in upper case with Shift; special keys lie at or above kSpecialPlane and carry none.
KeyPress
key(KeyId id, bool control = false, bool shift = false, bool alt = false, bool repeat = false)
{
    KeyPress press;
    press.key = id;
    press.control = control;
    press.shift = shift;
    press.alt = alt;
    press.repeat = repeat;
    if (id < Keys::kSpecialPlane && !control && !alt)
        press.text
            = QString(QChar(static_cast<char16_t>(shift ? QChar::toUpper(char32_t(id)) : id)));
    return press;
}

TEST(Shortcuts, TableHoldsTheActionsInOrder)
{
    const auto &table = shortcutTable();
    // Adding or removing an action changes this count; the first and last entries below pin the
    // ends of the order.
    ASSERT_EQ(table.size(), 27u);
    EXPECT_EQ(table.front().action, ShortcutAction::playPause);
    EXPECT_EQ(table.back().action, ShortcutAction::showShortcuts);
    for (const auto &entry : table) {
        EXPECT_FALSE(entry.activators.empty());
        EXPECT_FALSE(entry.shown.empty());
        EXPECT_STRNE(entry.label.en, "");
        EXPECT_STRNE(entry.label.id, "");
    }
}

TEST(Shortcuts, ActivatorsMatchModifiersExactly)
{
    struct Case
    {
        KeyPress press;
        std::optional<ShortcutAction> action;
    };
    // The key alone is '/', so the typed "?" is set by hand to stand for the shifted character.
    KeyPress question = key('/', false, true);
    question.text = "?";
    KeyPress meta = key('z', true);
    meta.meta = true;
    const Case cases[] = {
        {key(Keys::space), ShortcutAction::playPause},
        {key('z', true), ShortcutAction::undo},
        {key('z', true, true), ShortcutAction::redo},
        {key('y', true), ShortcutAction::redo},
        {key('o', true), ShortcutAction::openVideo},
        {key('i', true), ShortcutAction::openVideo},
        {key('i'), ShortcutAction::markIn},
        {key('i', false, true), ShortcutAction::goToIn},
        {key('k', true, false, true), ShortcutAction::showShortcuts},
        {question, ShortcutAction::showShortcuts},
        {key('\\', false, true), ShortcutAction::zoomFit},
        {key(Keys::numpadAdd), ShortcutAction::zoomIn},
        {key(Keys::arrowLeft, false, true), ShortcutAction::fiveFramesBack},
        {key(Keys::deleteKey), ShortcutAction::deleteClip},
        {key(Keys::backspace), ShortcutAction::deleteClip},
        {meta, std::nullopt},
        {key('z', true, false, true), std::nullopt},
        {key('q'), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(actionFor(c.press), c.action) << keyLabel(c.press.key).toStdString();
}

TEST(Shortcuts, PlainKeysAndHints)
{
    // These keys do something without a modifier, so a board button that takes one hides a
    // shortcut. Z and Y are not among them because their actions need Ctrl.
    for (KeyId id :
         {Keys::space,      KeyId('j'),      KeyId('k'),      KeyId('l'),           Keys::arrowLeft,
          Keys::arrowRight, Keys::arrowUp,   Keys::arrowDown, Keys::home,           Keys::end,
          KeyId('i'),       KeyId('o'),      Keys::deleteKey, Keys::backspace,      Keys::escape,
          KeyId('='),       Keys::numpadAdd, KeyId('-'),      Keys::numpadSubtract, KeyId('\\')})
        EXPECT_TRUE(plainShortcutFor(id)) << keyLabel(id).toStdString();
    EXPECT_FALSE(plainShortcutFor('z'));
    EXPECT_FALSE(plainShortcutFor('y'));
    // An action may have several activators, but the hint names one: showing the shortcuts also
    // works with "?", yet the hint is Ctrl+Alt+K.
    EXPECT_EQ(shortcutHint(ShortcutAction::exportClips), "Ctrl+M");
    EXPECT_EQ(shortcutHint(ShortcutAction::showShortcuts), "Ctrl+Alt+K");
    EXPECT_EQ(shortcutHint(ShortcutAction::playPause), "Space");
    EXPECT_EQ(shortcutHint(ShortcutAction::allOff), "Esc");
}

// Adds a router to the workspace fixture and replaces the two window actions with counters, so a
// test can see that a key reached them without opening any window.
class Routing : public WorkspaceFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the router takes a reference to the workspace
        // it creates.
        WorkspaceFixture::SetUp();
        router = std::make_unique<KeyRouter>(
            *workspace,
            KeyRouter::WindowActions{.showShortcuts = [this] { ++shortcutsShown; },
                                     .exportClips =
                                         [this] {
                                             ++exports;
                                         }});
    }
    std::unique_ptr<KeyRouter> router;
    int shortcutsShown = 0;
    int exports = 0;
};

TEST_F(Routing, BoardKeysComeFirstAndOnlyWithoutModifiers)
{
    // Space starts the clock; without it the S press would be refused and no clip made.
    EXPECT_TRUE(router->handleWorkspaceKey(key(Keys::space)));
    advance(seconds(3));
    EXPECT_TRUE(router->handleWorkspaceKey(key('s')));
    EXPECT_EQ(eventCount(), 1u);
    EXPECT_FALSE(router->handleWorkspaceKey(key('s', false, true))) << "Shift+S does nothing";
    // The last argument marks an auto-repeat. A held board key is reported as not taken, so one
    // long press cannot make a row of clips.
    EXPECT_FALSE(router->handleWorkspaceKey(key('s', false, false, false, true)))
        << "a held board key presses once";
    EXPECT_EQ(eventCount(), 1u);

    Board board = defaultBoard();
    board.buttons[0].key = 'j';
    workspace->setBoard(board);
    runClockFor(seconds(1));
    EXPECT_TRUE(router->handleWorkspaceKey(key('j')));
    // Setting the board started an empty register, so 1 is the new SHOT clip and not the one made
    // before.
    EXPECT_EQ(eventCount(), 1u) << "J presses SHOT instead of shuttling";
    EXPECT_FALSE(router->handleWorkspaceKey(key('j', false, true)));
}

TEST_F(Routing, HeldKeysRepeatOnlyFrameStepsAndZoom)
{
    // The clip runs from 15 s to 23 s, so marking out at 21 s would visibly shorten it.
    pressAt("SHOT", seconds(20));
    workspace->selectClip(event(0));
    clockAt(seconds(21));
    // The repeat is taken, unlike that of a board key, but the end stays at 23 s. A fresh press
    // then moves it to 21 s.
    ASSERT_TRUE(router->handleWorkspaceKey(key('o', false, false, false, true)));
    EXPECT_EQ(event(0)->end, seconds(23)) << "a repeated mark-out does nothing";
    ASSERT_TRUE(router->handleWorkspaceKey(key('o')));
    EXPECT_EQ(event(0)->end, seconds(21));
    KeyPress question = key('/', false, true);
    question.text = "?";
    router->handleWorkspaceKey(question);
    router->handleWorkspaceKey(key('k', true, false, true));
    EXPECT_EQ(shortcutsShown, 2);
    router->handleWorkspaceKey(key('m', true));
    EXPECT_EQ(exports, 1) << "without a video the export itself says why it cannot start";
    // Undo, then redo by its first key combination, which uses up the only redo record. Ctrl+Y is
    // recognised as redo too and so finds nothing left.
    router->handleWorkspaceKey(key('z', true));
    router->handleWorkspaceKey(key('z', true, true));
    router->handleWorkspaceKey(key('y', true));
    EXPECT_EQ(notice(), "Nothing to redo.");
}

TEST_F(Routing, TheBoardAndStatsTabsTakeNoTaggingKeys)
{
    ASSERT_TRUE(workspace->selectTab(WorkspaceTab::board));
    // Space is not taken here, so the clock stays stopped; the same key starts it once the tagging
    // tab is back.
    EXPECT_FALSE(router->handleWorkspaceKey(key(Keys::space)));
    EXPECT_FALSE(workspace->isRunning());
    ASSERT_TRUE(workspace->selectTab(WorkspaceTab::stats));
    EXPECT_FALSE(router->handleWorkspaceKey(key('s')));
    ASSERT_TRUE(workspace->selectTab(WorkspaceTab::tagging));
    EXPECT_TRUE(router->handleWorkspaceKey(key(Keys::space)));
    EXPECT_TRUE(workspace->isRunning());
}

TEST_F(Routing, TheBoardTabLocksWhileTagsWouldBeLost)
{
    pressAt("SHOT", seconds(5));
    // selectTab reports the refusal and leaves the tab as it was; the notice explains why.
    EXPECT_FALSE(workspace->selectTab(WorkspaceTab::board));
    EXPECT_EQ(workspace->tab(), WorkspaceTab::tagging);
    EXPECT_EQ(notice(),
              "Reset the match to edit the board. Tags already made would be lost otherwise.");
    EXPECT_EQ(
        notice(Language::id),
        "Reset pertandingan untuk mengedit board. Kalau tidak, tag yang sudah dibuat akan hilang.");
    // Confirms the reset. It removes the clip, and with nothing left to lose the board tab opens.
    workspace->setPrompts({.confirmReset = [](int) {
        return true;
    }});
    workspace->resetMatch();
    EXPECT_TRUE(workspace->selectTab(WorkspaceTab::board));
}

} // namespace

namespace {

TEST_F(Routing, ZoomKeysDriveTheTimelineWindow)
{
    pressAt("SHOT", seconds(300)); // a clip ending at 303 s
    const TimelineView &view = workspace->timelineView();
    EXPECT_TRUE(router->handleWorkspaceKey(key(Keys::numpadAdd)));
    EXPECT_NEAR(view.span(), 40, 1e-9);
    // Each step divides the span by 1.5, so 40 s becomes 80/3, about 26.7 s. The auto-repeat
    // counts as a full step here, unlike for mark-out.
    EXPECT_TRUE(router->handleWorkspaceKey(key(Keys::numpadAdd, false, false, false, true)))
        << "zoom repeats while held";
    EXPECT_NEAR(view.span(), 80.0 / 3, 1e-9);
    // Zooming in does not stop the window from following; only its span changes.
    EXPECT_TRUE(view.following());
    EXPECT_TRUE(router->handleWorkspaceKey(key('\\', false, true)));
    EXPECT_EQ(view.start(), 0.0);
    EXPECT_DOUBLE_EQ(view.span(), 303) << "fit: the furthest clip end";
}

} // namespace
