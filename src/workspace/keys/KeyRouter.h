#pragma once

#include "workspace/keys/KeyPress.h"
#include "workspace/keys/Shortcuts.h"

#include <functional>

class Workspace;

// Routes the keys that reach the workspace: on the tagging tab board keys first, then the
// shortcut table; on the board tab only the editor's keys; on the stats tab nothing.
class KeyRouter
{
public:
    // Actions whose owners live in the window (dialogs, the video, the export) are handed over.
    struct WindowActions
    {
        std::function<void()> showShortcuts{};
        std::function<void()> openVideo{};
        std::function<void()> exportClips{};
        // The board editor's own keys; true when it used the key.
        std::function<bool(const KeyPress &)> boardEditorKey{};
    };

    KeyRouter(Workspace &workspace, WindowActions actions);

    // True when the key was used (and must not travel further).
    bool handleWorkspaceKey(const KeyPress &press);
    // held: the press repeats a key held down.
    void runAction(ShortcutAction action, bool held);

private:
    Workspace &m_workspace;
    WindowActions m_actions;
};
