// Every row of the shortcut list, pressed as a user does (a click on the window, then the key) on
// the tagging page with a video and two clips: each key does what its row says. A row added to
// the list without a check here fails.
#include "board/KeyId.h"
#include "program/ExportLauncher.h"
#include "support/PageFixture.h"
#include "support/UiHelpers.h"
#include "video/VideoSession.h"
#include "workspace/keys/Shortcuts.h"

#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

using namespace std::chrono_literals;

// Turns each activator of the shortcut list into a Qt key press, sends it to the tagging page and
// runs the check kept for that row's action. qtPressOf translates the key, checks() maps actions
// to checks, and the test at the end joins the two. One page with two clips serves the whole
// table, so the starting state is restored before each key, and checks that change the clips must
// leave both in place. An action without a check or an activator without a Qt key is recorded as a
// failure, and the loop carries on.
struct QtPress
{
    // Holds a Qt::Key value or a plain character code; for ASCII capitals, digits and punctuation
    // the two are the same number.
    int key;
    Qt::KeyboardModifiers modifiers;
};

// The Qt key that produces an activator (on a US layout).
std::optional<QtPress> qtPressOf(const Activator &activator)
{
    Qt::KeyboardModifiers modifiers;
    if (activator.control)
        modifiers |= Qt::ControlModifier;
    if (activator.shift)
        modifiers |= Qt::ShiftModifier;
    if (activator.alt)
        modifiers |= Qt::AltModifier;
    // A key id takes precedence; without one, the character's UTF-16 code stands in as the id.
    const KeyId key = activator.key ? *activator.key : activator.character.unicode();
    const std::pair<KeyId, int> special[] = {
        {Keys::space, Qt::Key_Space},
        {Keys::arrowLeft, Qt::Key_Left},
        {Keys::arrowRight, Qt::Key_Right},
        {Keys::arrowUp, Qt::Key_Up},
        {Keys::arrowDown, Qt::Key_Down},
        {Keys::home, Qt::Key_Home},
        {Keys::end, Qt::Key_End},
        {Keys::deleteKey, Qt::Key_Delete},
        {Keys::backspace, Qt::Key_Backspace},
        {Keys::escape, Qt::Key_Escape},
    };
    // Searched before the ASCII case below, so a named key gets its own Qt key even if its id is
    // under 0x80.
    for (const auto &[id, qtKey] : special) {
        if (id == key)
            return QtPress{qtKey, modifiers};
    }
    // The keypad flag is what tells these two from the plus and minus of the main keys.
    if (key == Keys::numpadAdd)
        return QtPress{Qt::Key_Plus, modifiers | Qt::KeypadModifier};
    if (key == Keys::numpadSubtract)
        return QtPress{Qt::Key_Minus, modifiers | Qt::KeypadModifier};
    if (key < 0x80) {
        // Qt numbers letter keys by their capitals: 'l' (0x6C) becomes 'L' (0x4C), which is
        // Qt::Key_L. Shift is not implied by this; it comes only from the activator.
        const QChar c = QChar(static_cast<char16_t>(key)).toUpper();
        return QtPress{c.unicode(), modifiers};
    }
    return std::nullopt;
}

class ShortcutTable : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        const QString video
            = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"));
        QCoro::waitFor(workspace->loadVideo(video, true));
        ASSERT_EQ(workspace->videoPath(), video);
        // The clock must be running before the button is pressed, so each clip is tagged at
        // whatever moment the video has reached by then. That is why the clips are trimmed to
        // exact times below.
        for (const Micros at : {10'000ms, 20'000ms}) {
            QCoro::waitFor(workspace->seekToMatchTime(at));
            workspace->toggleClock();
            waitFor([this] { return workspace->isRunning(); });
            workspace->pressButton(QStringLiteral("SHOT"));
            QCoro::waitFor(workspace->pauseVideo());
        }
        ASSERT_EQ(eventCount(), 2u);
        // On whole frames: 0:05-0:13 and 0:15-0:23.
        for (int clip : {0, 1}) {
            // Selected first, so that the marks go to this clip. For clip 1 the offset is 10 s: in
            // at 5 + 10 = 15 s, out at 13 + 10 = 23 s.
            workspace->selectClip(event(clip));
            QCoro::waitFor(workspace->seekToMatchTime(5'000ms + clip * 10'000ms));
            workspace->markIn();
            QCoro::waitFor(workspace->seekToMatchTime(13'000ms + clip * 10'000ms));
            workspace->markOut();
        }
        ASSERT_EQ(event(1)->start, 15'000ms);
        ASSERT_EQ(event(1)->end, 23'000ms);
        // As the program does for its window.
        new ExportLauncher(*page, context->settings(), context->exportStore());
        // Without an active window there is no focus widget, and press() would have nowhere to
        // send its keys.
        page->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
    }

    // Polls for about 3 s (150 turns of 20 ms) while events keep being handled, and returns at
    // once if the condition already holds. It gives up without failing, so callers must check the
    // result themselves.
    static void waitFor(const std::function<bool()> &done)
    {
        for (int i = 0; i < 150 && !done(); ++i)
            QTest::qWait(20);
    }
    Micros position() const { return workspace->videoSession()->position(); }
    void waitForPosition(Micros expected)
    {
        // The 2 ms margin only ends the wait; the checks that use it then compare the position
        // exactly.
        waitFor([&] { return std::chrono::abs(position() - expected) < 2ms; });
    }

    // Paused at 0:12 with the first clip selected, no shuttle, no dialog.
    void standBetweenTheClips()
    {
        // The seek comes last, so the position is 12 s whatever the earlier calls did to the
        // picture. That point lies inside the first clip (5-13 s), away from both of its ends and
        // from the second clip, so each jump has a different target.
        workspace->shuttleStop();
        QCoro::waitFor(workspace->pauseVideo());
        workspace->selectClip(event(0));
        QCoro::waitFor(workspace->seekToMatchTime(12'000ms));
        ASSERT_EQ(position(), 12'000ms);
    }

    void press(const QtPress &key)
    {
        // The window has the keyboard where a click left it, as for a user.
        QTest::mouseClick(find("video-name"), Qt::LeftButton);
        // Read after the click, since the click may move the focus.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key.key), key.modifiers);
    }

    // Presses the key while waiting for a dialog, which it closes.
    bool pressShows(const QtPress &key, const char *dialogName)
    {
        bool shown = false;
        whenShown(QString::fromLatin1(dialogName), [&shown](QWidget *dialog) {
            shown = true;
            if (auto *modal = qobject_cast<QDialog *>(dialog))
                modal->reject();
            else
                dialog->close();
        });
        // The handler is set before the key goes out: a dialog that runs its own event loop would
        // keep this call from returning until something closed it.
        press(key);
        waitFor([&] { return shown; });
        return shown;
    }

    // What each row's key must do, checked after pressing it in the state it needs.
    using Check = std::function<void(const QtPress &)>;
    // The key is passed in rather than fixed, so one check serves every activator of its row. The
    // checks hold a pointer to this fixture and must not outlive it.
    std::map<ShortcutAction, Check> checks();
};

std::map<ShortcutAction, ShortcutTable::Check> ShortcutTable::checks()
{
    using A = ShortcutAction;
    // For keys that move the picture to a known place from 12 s. A frame of the video lasts 40 ms,
    // so one step back is 12,000 - 40 = 11,960 ms and five are 12,000 - 200 = 11,800 ms.
    const auto stepsTo = [this](Micros expected) {
        return [this, expected](const QtPress &key) {
            press(key);
            waitForPosition(expected);
            EXPECT_EQ(position(), expected);
        };
    };
    // Checks the selection as well as the position, since a clip jump must get both right. The
    // first clip is selected beforehand; fromTheSecond changes that for the previous-clip key,
    // which needs an earlier clip to go to.
    const auto clipAndPosition = [this](int clip, Micros expected, bool fromTheSecond = false) {
        return [this, clip, expected, fromTheSecond](const QtPress &key) {
            if (fromTheSecond)
                workspace->selectClip(event(1));
            press(key);
            waitForPosition(expected);
            EXPECT_EQ(workspace->selection().selected(), event(clip));
            EXPECT_EQ(position(), expected);
        };
    };
    const auto shows = [this](const char *dialog) {
        return [this, dialog](const QtPress &key) {
            EXPECT_TRUE(pressShows(key, dialog));
        };
    };
    // Fitting and then zooming in once gives the view room to move either way before the span is
    // noted. A smaller span means closer in.
    const auto zooms = [this](bool in) {
        return [this, in](const QtPress &key) {
            workspace->zoomFit();
            workspace->zoomIn();
            const double span = workspace->timelineView().span();
            press(key);
            EXPECT_TRUE(in ? workspace->timelineView().span() < span
                           : workspace->timelineView().span() > span);
        };
    };
    // A std::map keeps the first of two entries with the same action, so a second check for one
    // action would be dropped without a word.
    return {
        {A::playPause,
         [this](const QtPress &key) {
             // The same key twice: the first press has to start the video and the second to stop
             // it.
             press(key);
             waitFor([this] { return workspace->isRunning(); });
             EXPECT_TRUE(workspace->isRunning());
             press(key);
             waitFor([this] { return !workspace->isRunning(); });
             EXPECT_FALSE(workspace->isRunning());
         }},
        {A::shuttleReverse,
         [this](const QtPress &key) {
             // The shuttle step is set as soon as the key is handled, but the picture follows
             // later, so the position is waited for: 100 ms away from 12 s proves that it moves.
             press(key);
             EXPECT_EQ(workspace->shuttle(), -1);
             waitFor([this] { return position() < 11'900ms; });
             EXPECT_LT(position(), 11'900ms) << "the video runs backwards";
         }},
        {A::shuttleStop,
         [this](const QtPress &key) {
             // The shuttle is started first so that the key has something to stop.
             workspace->shuttleForward();
             waitFor([this] { return workspace->isRunning(); });
             press(key);
             waitFor([this] { return !workspace->isRunning(); });
             EXPECT_EQ(workspace->shuttle(), 0);
             EXPECT_FALSE(workspace->isRunning());
         }},
        {A::shuttleForward,
         [this](const QtPress &key) {
             press(key);
             EXPECT_EQ(workspace->shuttle(), 1);
             waitFor([this] { return position() > 12'100ms; });
             EXPECT_GT(position(), 12'100ms);
         }},
        {A::frameBack, stepsTo(11'960ms)},
        {A::frameForward, stepsTo(12'040ms)},
        {A::fiveFramesBack, stepsTo(11'800ms)},
        {A::fiveFramesForward, stepsTo(12'200ms)},
        {A::previousClip, clipAndPosition(0, 5'000ms, true)},
        {A::nextClip, clipAndPosition(1, 15'000ms)},
        {A::goToStart, stepsTo(0ms)},
        {A::goToEnd,
         [this](const QtPress &key) {
             // Checked against a bound and not an exact time: anywhere in the last second of the
             // 30 s video counts as the end.
             press(key);
             waitFor([this] { return position() > 29'000ms; });
             EXPECT_GT(position(), 29'000ms);
         }},
        {A::goToIn, clipAndPosition(0, 5'000ms)},
        {A::goToOut, clipAndPosition(0, 13'000ms)},
        {A::markIn,
         [this](const QtPress &key) {
             // Moves the first clip's start from 5 s to 12 s; the undo puts it back, because later
             // rows jump to 5 s.
             press(key);
             EXPECT_EQ(event(0)->start, 12'000ms);
             workspace->undo();
         }},
        {A::markOut,
         [this](const QtPress &key) {
             press(key);
             EXPECT_EQ(event(0)->end, 12'000ms);
             workspace->undo();
         }},
        {A::deleteClip,
         [this](const QtPress &key) {
             // The undo brings the clip back; the loop demands two clips before the next key.
             press(key);
             EXPECT_EQ(eventCount(), 1u);
             workspace->undo();
         }},
        {A::drawMode,
         [this](const QtPress &key) {
             // 12 s falls inside the first clip (5-13 s), so that is the one to be drawn on.
             // Escape leaves the mode again, and this is checked without a wait, so it must take
             // effect while the key is handled.
             press(key);
             waitFor([this] { return workspace->drawingRoom().isOn(); });
             EXPECT_EQ(workspace->drawingRoom().clip(), event(0)) << "the clip that holds 12 s";
             press(QtPress{Qt::Key_Escape, Qt::NoModifier});
             EXPECT_FALSE(workspace->drawingRoom().isOn());
         }},
        {A::undo,
         [this](const QtPress &key) {
             // Deletes the selected clip to give the key a step to take back, which also restores
             // the two clips.
             workspace->deleteClips();
             ASSERT_EQ(eventCount(), 1u);
             press(key);
             EXPECT_EQ(eventCount(), 2u);
         }},
        {A::redo,
         [this](const QtPress &key) {
             // Redo needs a step that was just undone: delete gives 1 clip, undo 2, the key 1
             // again, and the last undo returns to 2.
             workspace->deleteClips();
             workspace->undo();
             ASSERT_EQ(eventCount(), 2u);
             press(key);
             EXPECT_EQ(eventCount(), 1u);
             workspace->undo();
         }},
        {A::allOff,
         [this](const QtPress &key) {
             // The button leaves an event open while the clock runs, which gives the key something
             // to close. Two undos follow, so that neither the closing nor the extra event is left
             // for the next row.
             workspace->toggleClock();
             waitFor([this] { return workspace->isRunning(); });
             workspace->pressButton(QStringLiteral("ATT"));
             ASSERT_EQ(workspace->matchRegister().openEvents().size(), 1u);
             press(key);
             EXPECT_TRUE(workspace->matchRegister().openEvents().empty());
             workspace->undo();
             workspace->undo();
         }},
        {A::zoomIn, zooms(true)},
        {A::zoomOut, zooms(false)},
        {A::zoomFit,
         [this](const QtPress &key) {
             // The fitted span is noted first, then left by zooming in, so the key has to bring
             // back exactly the same value.
             workspace->zoomFit();
             const double whole = workspace->timelineView().span();
             workspace->zoomIn();
             press(key);
             EXPECT_EQ(workspace->timelineView().span(), whole);
         }},
        {A::openVideo, shows("open-video-dialog")},
        {A::exportClips, shows("clip-export")},
        {A::showShortcuts, shows("shortcuts-dialog")},
    };
}

TEST_F(ShortcutTable, EveryKeyDoesWhatItsRowSays)
{
    const auto checkFor = checks();
    for (const ShortcutEntry &row : shortcutTable()) {
        const auto check = checkFor.find(row.action);
        if (check == checkFor.end()) {
            ADD_FAILURE() << "no check for \"" << row.label.in(Language::en).toStdString() << "\"";
            continue;
        }
        // Each activator of a row is tried on its own from the restored state, so a broken second
        // key is not hidden by a working first one.
        for (const Activator &activator : row.activators) {
            const auto key = qtPressOf(activator);
            if (!key) {
                ADD_FAILURE() << "no key for \"" << row.label.in(Language::en).toStdString()
                              << "\"";
                continue;
            }
            // Names the row and the key in any failure below, including those raised inside the
            // shared helpers.
            SCOPED_TRACE(
                row.label.in(Language::en).toStdString() + " with key "
                + QKeySequence(QKeyCombination(key->modifiers, static_cast<Qt::Key>(key->key)))
                      .toString()
                      .toStdString());
            standBetweenTheClips();
            // Fatal on purpose: if a check left the clips changed, the results of the rows after
            // it would mean nothing.
            ASSERT_EQ(eventCount(), 2u);
            check->second(*key);
        }
    }
}

} // namespace
