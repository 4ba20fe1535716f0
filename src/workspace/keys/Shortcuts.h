#pragma once

#include "app/Tr.h"
#include "workspace/keys/KeyPress.h"

#include <optional>
#include <vector>

enum class ShortcutGroup { playback, navigation, clips, timeline, file };

enum class ShortcutAction {
    playPause,
    shuttleReverse,
    shuttleStop,
    shuttleForward,
    frameBack,
    frameForward,
    fiveFramesBack,
    fiveFramesForward,
    previousClip,
    nextClip,
    goToStart,
    goToEnd,
    markIn,
    markOut,
    goToIn,
    goToOut,
    deleteClip,
    drawMode,
    undo,
    redo,
    zoomIn,
    zoomOut,
    zoomFit,
    openVideo,
    exportClips,
    allOff,
    showShortcuts,
};

// Accepts a key with exactly these modifiers (Meta never), or a typed character with none of
// Control, Alt and Meta held (Shift does not matter).
struct Activator
{
    std::optional<KeyId> key;
    bool control = false;
    bool shift = false;
    bool alt = false;
    QChar character{};

    bool accepts(const KeyPress &press) const;
};

struct ShortcutEntry
{
    ShortcutAction action;
    ShortcutGroup group;
    std::vector<Activator> activators;
    // The combinations shown to the user, each a list of key names.
    std::vector<std::vector<const char *>> shown;
    Tr label;
};

// The built-in shortcuts in the order of the shortcut list.
const std::vector<ShortcutEntry> &shortcutTable();
Tr shortcutGroupHeading(ShortcutGroup group);

std::optional<ShortcutAction> actionFor(const KeyPress &press);
// The action a key triggers with no modifier held; the board editor warns about such keys.
std::optional<ShortcutAction> plainShortcutFor(KeyId key);
// "Ctrl+M", "Space": the first shown combination.
QString shortcutHint(ShortcutAction action);
// The action's name in the shortcut list.
Tr shortcutLabel(ShortcutAction action);
// Holding a key repeats only frame steps and zoom.
bool repeatsWhileHeld(ShortcutAction action);
