/*
 * Decides who gets a key press and turns shortcuts into workspace calls. handleWorkspaceKey checks
 * the open tab, then draw mode, then the board's buttons and last the shortcut table; the first to
 * claim the key ends the search. Found shortcuts go through runAction, which can also be called
 * directly with an action. The return value tells whether the key was claimed, which can be true
 * although nothing ran.
 */
#include "workspace/keys/KeyRouter.h"

#include "app/StartDetached.h"
#include "workspace/Workspace.h"

#include <QCoroTask>

// Keeps a reference to the workspace, which must outlive the router; the window's callbacks are
// moved in and may be empty.
KeyRouter::KeyRouter(Workspace &workspace, WindowActions actions)
    : m_workspace(workspace)
    , m_actions(std::move(actions))
{}

bool KeyRouter::handleWorkspaceKey(const KeyPress &press)
{
    switch (m_workspace.tab()) {
    case WorkspaceTab::board:
        return !press.repeat && m_actions.boardEditorKey && m_actions.boardEditorKey(press);
    case WorkspaceTab::stats:
        return false;
    case WorkspaceTab::tagging:
        break;
    }
    // While drawing, the board's keys tag nothing: D and Escape leave, Delete takes the picked
    // drawing away, and the shortcuts (undo, frame steps) work as ever.
    const bool drawing = m_workspace.drawingRoom().isOn();
    if (drawing && !press.anyModifier()) {
        // Claimed here so that Escape does not reach allOff in the shortcut table. Repeats are
        // claimed without acting: if Shift is let go while D is still held after entering draw
        // mode, the repeated plain D does not leave it again.
        if (press.key == Keys::escape || press.key == 'd') {
            if (!press.repeat)
                m_workspace.leaveDrawMode();
            return true;
        }
        // Must come before the table, where the same two keys delete the selected clip.
        if (press.key == Keys::deleteKey || press.key == Keys::backspace) {
            if (!press.repeat)
                m_workspace.deletePickedDrawing();
            return true;
        }
    }
    // Board keys go before the table, so a button on J tags instead of playing backwards.
    if (!drawing && !press.repeat && !press.anyModifier()) {
        if (const ButtonDef *button = findButtonByKey(m_workspace.board(), press.key)) {
            m_workspace.pressButton(button->id);
            return true;
        }
    }
    const auto action = actionFor(press);
    if (!action)
        return false;
    // A held key whose action does not repeat is still claimed: holding Space toggles playback
    // once.
    if (!press.repeat || repeatsWhileHeld(*action))
        runAction(*action, press.repeat);
    return true;
}

void KeyRouter::runAction(ShortcutAction action, bool held)
{
    auto call = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    Workspace &w = m_workspace;
    // No default case, so a compiler can warn when a new action has no branch here.
    switch (action) {
    case ShortcutAction::playPause:
        w.toggleClock();
        break;
    case ShortcutAction::previousClip:
        w.previousClip();
        break;
    case ShortcutAction::nextClip:
        w.nextClip();
        break;
    case ShortcutAction::markIn:
        w.markIn();
        break;
    case ShortcutAction::markOut:
        w.markOut();
        break;
    case ShortcutAction::goToIn:
        w.goToIn();
        break;
    case ShortcutAction::goToOut:
        w.goToOut();
        break;
    case ShortcutAction::deleteClip:
        w.deleteClips();
        break;
    case ShortcutAction::drawMode:
        // The draw mode and frame step calls give tasks; they are started without waiting, so
        // runAction returns before they need be finished.
        startDetached(w.toggleDrawMode());
        break;
    case ShortcutAction::undo:
        w.undo();
        break;
    case ShortcutAction::redo:
        w.redo();
        break;
    case ShortcutAction::allOff:
        w.allOff();
        break;
    case ShortcutAction::openVideo:
        call(m_actions.openVideo);
        break;
    case ShortcutAction::exportClips:
        // Without a ready video the export says why itself.
        if (!w.matchRegister().events().empty())
            call(m_actions.exportClips);
        break;
    case ShortcutAction::showShortcuts:
        call(m_actions.showShortcuts);
        break;
    case ShortcutAction::shuttleReverse:
        w.shuttleReverse();
        break;
    case ShortcutAction::shuttleStop:
        w.shuttleStop();
        break;
    case ShortcutAction::shuttleForward:
        w.shuttleForward();
        break;
    case ShortcutAction::frameBack:
        // The sign is the direction and the number the frames; held lets the workspace tell a
        // repeat from a single press.
        startDetached(w.stepFrames(-1, held));
        break;
    case ShortcutAction::frameForward:
        startDetached(w.stepFrames(1, held));
        break;
    case ShortcutAction::fiveFramesBack:
        startDetached(w.stepFrames(-5, held));
        break;
    case ShortcutAction::fiveFramesForward:
        startDetached(w.stepFrames(5, held));
        break;
    case ShortcutAction::goToStart:
        w.goToStart();
        break;
    case ShortcutAction::goToEnd:
        w.goToEnd();
        break;
    case ShortcutAction::zoomIn:
        w.zoomIn();
        break;
    case ShortcutAction::zoomOut:
        w.zoomOut();
        break;
    case ShortcutAction::zoomFit:
        w.zoomFit();
        break;
    }
}
