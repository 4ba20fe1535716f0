/*
 * Turns Qt key events into the program's own key ids and key presses. keyIdOf tries keypad keys,
 * function keys, a table of named keys, modifiers and at last printable characters, and the first
 * match wins. keyPressOf builds on it and adds the typed text, the modifiers and the repeat flag,
 * or gives nothing when the key has no id. No state is kept between calls.
 */
#include "workspace/ui/keys/QtKeys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace {

// Return and Enter share one id here. The keypad's Enter gets its own id earlier, in keypadKey,
// when the event carries the keypad modifier.
constexpr std::array<std::pair<int, KeyId>, 20> kSpecialKeys{{
    {Qt::Key_Backspace, Keys::backspace},
    {Qt::Key_Tab, Keys::tab},
    {Qt::Key_Return, Keys::enter},
    {Qt::Key_Enter, Keys::enter},
    {Qt::Key_Escape, Keys::escape},
    {Qt::Key_Delete, Keys::deleteKey},
    {Qt::Key_CapsLock, Keys::capsLock},
    {Qt::Key_NumLock, Keys::numLock},
    {Qt::Key_ScrollLock, Keys::scrollLock},
    {Qt::Key_Down, Keys::arrowDown},
    {Qt::Key_Left, Keys::arrowLeft},
    {Qt::Key_Right, Keys::arrowRight},
    {Qt::Key_Up, Keys::arrowUp},
    {Qt::Key_End, Keys::end},
    {Qt::Key_Home, Keys::home},
    {Qt::Key_PageDown, Keys::pageDown},
    {Qt::Key_PageUp, Keys::pageUp},
    {Qt::Key_Insert, Keys::insert},
    {Qt::Key_Menu, Keys::contextMenu},
    {Qt::Key_Pause, Keys::pause},
}};

std::optional<KeyId> keypadKey(int key)
{
    switch (key) {
    case Qt::Key_Plus:
        return Keys::numpadAdd;
    case Qt::Key_Minus:
        return Keys::numpadSubtract;
    case Qt::Key_Asterisk:
        return Keys::numpadMultiply;
    case Qt::Key_Slash:
        return Keys::numpadDivide;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return Keys::numpadDecimal;
    case Qt::Key_Enter:
        return Keys::numpadEnter;
    default:
        // The numpad ids must be consecutive from numpad0: Key_7 gives numpad0 + 7.
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return Keys::numpad0 + static_cast<KeyId>(key - Qt::Key_0);
        return std::nullopt;
    }
}

// Keys that Shift changes on a US layout, back to the key's unshifted character, so that a board
// key and the shortcut table see the same key whatever the modifiers.
char32_t unshifted(char32_t c)
{
    constexpr std::pair<char32_t, char32_t> pairs[] = {
        {'!', '1'},  {'@', '2'}, {'#', '3'},  {'$', '4'}, {'%', '5'}, {'^', '6'}, {'&', '7'},
        {'*', '8'},  {'(', '9'}, {')', '0'},  {'_', '-'}, {'+', '='}, {'{', '['}, {'}', ']'},
        {'|', '\\'}, {':', ';'}, {'"', '\''}, {'<', ','}, {'>', '.'}, {'?', '/'}, {'~', '`'},
    };
    for (const auto &[shifted, plain] : pairs) {
        if (c == shifted)
            return plain;
    }
    return c;
}

} // namespace

std::optional<KeyId> keyIdOf(const QKeyEvent &event)
{
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        // With Num Lock off the keypad's 7 arrives as Key_Home, which keypadKey does not know, so
        // it falls through to the table below.
        if (auto id = keypadKey(key))
            return id;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Keys::functionKey(key - Qt::Key_F1 + 1);
    for (const auto &[qtKey, id] : kSpecialKeys) {
        if (qtKey == key)
            return id;
    }
    // Qt's key() does not tell left from right, so either side gives the left id.
    switch (key) {
    case Qt::Key_Control:
        return Keys::controlLeft;
    case Qt::Key_Shift:
        return Keys::shiftLeft;
    case Qt::Key_Alt:
        return Keys::altLeft;
    case Qt::Key_Meta:
        return Keys::metaLeft;
    default:
        break;
    }
    if (key == Qt::Key_Space)
        return Keys::space;
    // Qt's codes for keys without a character start at 0x01000000, so what is left are Unicode
    // values. Key_A (0x41) becomes 'a', and Shift+1 on a US layout, reported as '!', becomes '1'.
    if (key > 0x20 && key < 0x01000000)
        return static_cast<KeyId>(QChar::toLower(unshifted(static_cast<char32_t>(key))));
    return std::nullopt;
}

std::optional<KeyPress> keyPressOf(const QKeyEvent &event)
{
    const auto key = keyIdOf(event);
    if (!key)
        return std::nullopt;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyPress press;
    press.key = *key;
    press.text = event.text();
    press.control = modifiers.testFlag(Qt::ControlModifier);
    press.shift = modifiers.testFlag(Qt::ShiftModifier);
    press.alt = modifiers.testFlag(Qt::AltModifier);
    press.meta = modifiers.testFlag(Qt::MetaModifier);
    press.repeat = event.isAutoRepeat();
    return press;
}
