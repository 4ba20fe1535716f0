/*
 * Keeps the shortcuts in one table and answers questions about it: which action a key press means,
 * how an action is named and which keys to show for it. Key handling and help texts read the same
 * entries, so they are changed together, but an entry's activators and its shown keys are separate
 * lists that must be kept in step by hand. The table is built on first use and does not change
 * afterwards. Which actions repeat while held is decided apart from it, in repeatsWhileHeld.
 */
#include "workspace/keys/Shortcuts.h"

#include <QStringList>

#include <map>

namespace {

// Makes an activator for a key with exactly the given modifiers; those left out must not be held.
Activator key(KeyId id, bool control = false, bool shift = false, bool alt = false)
{
    return Activator{id, control, shift, alt, QChar()};
}

// Leaves the key empty, which is what sends accepts to its comparison of typed text.
Activator character(char c)
{
    return Activator{std::nullopt, false, false, false, QChar::fromLatin1(c)};
}

std::vector<ShortcutEntry> buildTable()
{
    using A = ShortcutAction;
    using G = ShortcutGroup;
    // Names for the true arguments of key(). They do not pick the parameter, their position does:
    // Shift alone is key('i', false, shift), while key('i', shift) would mean Control.
    const bool ctrl = true;
    const bool shift = true;
    const bool alt = true;
    return {
        {A::playPause,
         G::playback,
         {key(Keys::space)},
         {{"Space"}},
         {"Play / pause", "Putar / jeda"}},
        {A::shuttleReverse,
         G::playback,
         {key('j')},
         {{"J"}},
         {"Play backwards (press again for faster)",
          "Putar mundur (tekan lagi untuk lebih cepat)"}},
        {A::shuttleStop, G::playback, {key('k')}, {{"K"}}, {"Stop", "Berhenti"}},
        {A::shuttleForward,
         G::playback,
         {key('l')},
         {{"L"}},
         {"Play forwards (press again for faster)", "Putar maju (tekan lagi untuk lebih cepat)"}},
        {A::frameBack,
         G::playback,
         {key(Keys::arrowLeft)},
         {{"\u2190"}},
         {"Back 1 frame", "Mundur 1 frame"}},
        {A::frameForward,
         G::playback,
         {key(Keys::arrowRight)},
         {{"\u2192"}},
         {"Forward 1 frame", "Maju 1 frame"}},
        {A::fiveFramesBack,
         G::playback,
         {key(Keys::arrowLeft, false, shift)},
         {{"Shift", "\u2190"}},
         {"Back 5 frames", "Mundur 5 frame"}},
        {A::fiveFramesForward,
         G::playback,
         {key(Keys::arrowRight, false, shift)},
         {{"Shift", "\u2192"}},
         {"Forward 5 frames", "Maju 5 frame"}},
        {A::previousClip,
         G::navigation,
         {key(Keys::arrowUp)},
         {{"\u2191"}},
         {"Previous moment", "Momen sebelumnya"}},
        {A::nextClip,
         G::navigation,
         {key(Keys::arrowDown)},
         {{"\u2193"}},
         {"Next moment", "Momen berikutnya"}},
        {A::goToStart,
         G::navigation,
         {key(Keys::home)},
         {{"Home"}},
         {"Go to start of video", "Ke awal video"}},
        {A::goToEnd,
         G::navigation,
         {key(Keys::end)},
         {{"End"}},
         {"Go to end of video", "Ke akhir video"}},
        {A::goToIn,
         G::navigation,
         {key('i', false, shift)},
         {{"Shift", "I"}},
         {"Go to start of selected clip", "Ke awal klip terpilih"}},
        {A::goToOut,
         G::navigation,
         {key('o', false, shift)},
         {{"Shift", "O"}},
         {"Go to end of selected clip", "Ke akhir klip terpilih"}},
        {A::markIn,
         G::clips,
         {key('i')},
         {{"I"}},
         {"Mark in: selected clip starts here",
          "Titik masuk: awal klip terpilih = posisi sekarang"}},
        {A::markOut,
         G::clips,
         {key('o')},
         {{"O"}},
         {"Mark out: selected clip ends here",
          "Titik keluar: akhir klip terpilih = posisi sekarang"}},
        {A::deleteClip,
         G::clips,
         {key(Keys::deleteKey), key(Keys::backspace)},
         {{"Delete"}, {"Backspace"}},
         {"Delete selected clip", "Hapus klip terpilih"}},
        // Shift: a plain D is the default board's Defending phase.
        {A::drawMode,
         G::clips,
         {key('d', false, shift)},
         {{"Shift", "D"}},
         {"Draw on the paused picture (D or Esc leaves)",
          "Menggambar pada gambar yang dijeda (D atau Esc keluar)"}},
        {A::undo, G::clips, {key('z', ctrl)}, {{"Ctrl", "Z"}}, {"Undo", "Urungkan"}},
        {A::redo,
         G::clips,
         {key('z', ctrl, shift), key('y', ctrl)},
         {{"Ctrl", "Shift", "Z"}},
         {"Redo", "Ulangi"}},
        {A::allOff,
         G::clips,
         {key(Keys::escape)},
         {{"Esc"}},
         {"Switch off all running tags", "Matikan semua tag yang berjalan"}},
        {A::zoomIn,
         G::timeline,
         {key('='), key(Keys::numpadAdd)},
         {{"="}},
         {"Zoom timeline in", "Perbesar linimasa"}},
        {A::zoomOut,
         G::timeline,
         {key('-'), key(Keys::numpadSubtract)},
         {{"-"}},
         {"Zoom timeline out", "Perkecil linimasa"}},
        {A::zoomFit,
         G::timeline,
         {key('\\'), key('\\', false, shift)},
         {{"\\"}},
         {"Show the whole match", "Tampilkan seluruh pertandingan"}},
        {A::openVideo,
         G::file,
         {key('i', ctrl), key('o', ctrl)},
         {{"Ctrl", "I"}},
         {"Open video", "Buka video"}},
        {A::exportClips,
         G::file,
         {key('m', ctrl)},
         {{"Ctrl", "M"}},
         {"Export clips", "Ekspor klip"}},
        {A::showShortcuts,
         G::file,
         {key('k', ctrl, false, alt), character('?')},
         {{"Ctrl", "Alt", "K"}, {"?"}},
         {"Show keyboard shortcuts", "Tampilkan shortcut keyboard"}},
    };
}

} // namespace

bool Activator::accepts(const KeyPress &press) const
{
    // Modifiers must match exactly, both held and not held: Ctrl+Shift+Z is refused by undo's
    // Ctrl+Z and so reaches redo.
    if (key) {
        return press.key == *key && press.control == control && press.shift == shift
               && press.alt == alt && !press.meta;
    }
    // Compares what was typed, because the key for a sign such as ? differs between keyboard
    // layouts and often needs Shift, which is therefore ignored. The size test comes first, so
    // at(0) is not reached for a key that types nothing.
    return !press.control && !press.alt && !press.meta && press.text.size() == 1
           && press.text.at(0) == character;
}

const std::vector<ShortcutEntry> &shortcutTable()
{
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const std::vector<ShortcutEntry> table = buildTable();
    return table;
}

Tr shortcutGroupHeading(ShortcutGroup group)
{
    switch (group) {
    case ShortcutGroup::playback:
        return {"Playback", "Pemutaran"};
    case ShortcutGroup::navigation:
        return {"Navigation", "Navigasi"};
    case ShortcutGroup::clips:
        return {"Clips", "Klip"};
    case ShortcutGroup::timeline:
        return {"Timeline", "Linimasa"};
    case ShortcutGroup::file:
        return {"File", "Berkas"};
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can point
    // out a group without a heading.
    return {"", ""};
}

std::optional<ShortcutAction> actionFor(const KeyPress &press)
{
    // The first match in table order wins, so two entries must not accept the same press, or the
    // later one is out of reach.
    for (const auto &entry : shortcutTable()) {
        for (const auto &activator : entry.activators) {
            if (activator.accepts(press))
                return entry.action;
        }
    }
    return std::nullopt;
}

std::optional<ShortcutAction> plainShortcutFor(KeyId key)
{
    // Gathered once from the table. Typed characters are left out, as they have no key id: the ?
    // of the shortcut list is not found here. A key listed plain in two entries would keep the
    // later action, whereas actionFor takes the earlier.
    static const std::map<KeyId, ShortcutAction> plain = [] {
        std::map<KeyId, ShortcutAction> map;
        for (const auto &entry : shortcutTable()) {
            for (const auto &activator : entry.activators) {
                if (activator.key && !activator.control && !activator.shift && !activator.alt)
                    map[*activator.key] = entry.action;
            }
        }
        return map;
    }();
    const auto it = plain.find(key);
    return it == plain.end() ? std::nullopt : std::optional(it->second);
}

QString shortcutHint(ShortcutAction action)
{
    for (const auto &entry : shortcutTable()) {
        if (entry.action != action)
            continue;
        QStringList keys;
        // Only the first combination is used: redo gives "Ctrl+Shift+Z", and Delete stands for
        // Backspace too. The names are read as UTF-8 because the arrow signs are not ASCII.
        for (const char *name : entry.shown.front())
            keys << QString::fromUtf8(name);
        return keys.join(QLatin1Char('+'));
    }
    // An action without a table entry gives an empty hint, and shortcutLabel likewise gives empty
    // texts.
    return {};
}

Tr shortcutLabel(ShortcutAction action)
{
    for (const auto &entry : shortcutTable()) {
        if (entry.action == action)
            return entry.label;
    }
    return {"", ""};
}

bool repeatsWhileHeld(ShortcutAction action)
{
    // KeyRouter asks this for repeated presses. A new action runs once per hold unless it is added
    // here; a toggle such as playPause would flip back and forth with every repeat.
    switch (action) {
    case ShortcutAction::frameBack:
    case ShortcutAction::frameForward:
    case ShortcutAction::fiveFramesBack:
    case ShortcutAction::fiveFramesForward:
    case ShortcutAction::zoomIn:
    case ShortcutAction::zoomOut:
        return true;
    default:
        return false;
    }
}
