/*
 * Turns a key id into the text shown for it, trying the most specific rule first: a table of fixed
 * names, then the function keys and keypad digits computed from their offset, then a printable
 * code point. Whatever is left falls through to a hexadecimal name, so every id yields some text.
 */
#include "board/KeyId.h"

#include <array>
#include <utility>

namespace {

// Space needs its entry although it is a character key: the code point range in keyLabel starts at
// 0x21, so without it the label would read "Key 0x20".
constexpr std::array<std::pair<KeyId, const char *>, 35> kNamedKeys{{
    {Keys::space, "Space"},
    {Keys::backspace, "Backspace"},
    {Keys::tab, "Tab"},
    {Keys::enter, "Enter"},
    {Keys::escape, "Escape"},
    {Keys::deleteKey, "Delete"},
    {Keys::capsLock, "Caps Lock"},
    {Keys::numLock, "Num Lock"},
    {Keys::scrollLock, "Scroll Lock"},
    {Keys::arrowDown, "Arrow Down"},
    {Keys::arrowLeft, "Arrow Left"},
    {Keys::arrowRight, "Arrow Right"},
    {Keys::arrowUp, "Arrow Up"},
    {Keys::end, "End"},
    {Keys::home, "Home"},
    {Keys::pageDown, "Page Down"},
    {Keys::pageUp, "Page Up"},
    {Keys::insert, "Insert"},
    {Keys::contextMenu, "Context Menu"},
    {Keys::pause, "Pause"},
    {Keys::controlLeft, "Control Left"},
    {Keys::controlRight, "Control Right"},
    {Keys::shiftLeft, "Shift Left"},
    {Keys::shiftRight, "Shift Right"},
    {Keys::altLeft, "Alt Left"},
    {Keys::altRight, "Alt Right"},
    {Keys::metaLeft, "Meta Left"},
    {Keys::metaRight, "Meta Right"},
    {Keys::numpadEnter, "Numpad Enter"},
    {Keys::numpadMultiply, "Numpad Multiply"},
    {Keys::numpadAdd, "Numpad Add"},
    {Keys::numpadSubtract, "Numpad Subtract"},
    {Keys::numpadDecimal, "Numpad Decimal"},
    {Keys::numpadDivide, "Numpad Divide"},
    {Keys::numpad0 + 0x0D, "Numpad Equal"},
}};

} // namespace

QString keyLabel(KeyId key)
{
    for (const auto &[id, name] : kNamedKeys) {
        if (id == key)
            return QString::fromLatin1(name);
    }
    // For f1 + 2 the offset is 2 and the label "F3"; the range stops after F24.
    if (key >= Keys::f1 && key < Keys::f1 + Keys::kFunctionKeyCount)
        return QStringLiteral("F%1").arg(key - Keys::f1 + 1);
    if (key >= Keys::numpad0 && key <= Keys::numpad0 + 9)
        return QStringLiteral("Numpad %1").arg(key - Keys::numpad0);
    // 0x73 gives "S". Upper-casing works on the whole string, so one character may become two, as
    // "ß" becomes "SS".
    if (key >= 0x21 && key <= 0x10FFFF) {
        const auto character = static_cast<char32_t>(key);
        return QString::fromUcs4(&character, 1).toUpper();
    }
    return QStringLiteral("Key 0x%1").arg(key, 0, 16);
}
