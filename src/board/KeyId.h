#pragma once

#include <QString>

#include <cstdint>

// A logical key, independent of the keyboard layout, as stored in board files. Character keys are
// the code point typed without modifiers (letters in lower case); other keys live in two planes.
using KeyId = std::uint64_t;

namespace Keys {
constexpr KeyId kSpecialPlane = 0x100000000;
constexpr KeyId kDoubledPlane = 0x200000000; // keys that exist twice: keypad, modifiers

constexpr KeyId space = 0x20;
constexpr KeyId backspace = kSpecialPlane + 0x08;
constexpr KeyId tab = kSpecialPlane + 0x09;
constexpr KeyId enter = kSpecialPlane + 0x0D;
constexpr KeyId escape = kSpecialPlane + 0x1B;
constexpr KeyId deleteKey = kSpecialPlane + 0x7F;
constexpr KeyId capsLock = kSpecialPlane + 0x104;
constexpr KeyId numLock = kSpecialPlane + 0x10A;
constexpr KeyId scrollLock = kSpecialPlane + 0x10C;
constexpr KeyId arrowDown = kSpecialPlane + 0x301;
constexpr KeyId arrowLeft = kSpecialPlane + 0x302;
constexpr KeyId arrowRight = kSpecialPlane + 0x303;
constexpr KeyId arrowUp = kSpecialPlane + 0x304;
constexpr KeyId end = kSpecialPlane + 0x305;
constexpr KeyId home = kSpecialPlane + 0x306;
constexpr KeyId pageDown = kSpecialPlane + 0x307;
constexpr KeyId pageUp = kSpecialPlane + 0x308;
constexpr KeyId insert = kSpecialPlane + 0x407;
constexpr KeyId contextMenu = kSpecialPlane + 0x505;
constexpr KeyId pause = kSpecialPlane + 0x509;
constexpr KeyId f1 = kSpecialPlane + 0x801; // F2 to F24 follow in sequence
constexpr int kFunctionKeyCount = 24;

constexpr KeyId controlLeft = kDoubledPlane + 0x100;
constexpr KeyId controlRight = kDoubledPlane + 0x101;
constexpr KeyId shiftLeft = kDoubledPlane + 0x102;
constexpr KeyId shiftRight = kDoubledPlane + 0x103;
constexpr KeyId altLeft = kDoubledPlane + 0x104;
constexpr KeyId altRight = kDoubledPlane + 0x105;
constexpr KeyId metaLeft = kDoubledPlane + 0x106;
constexpr KeyId metaRight = kDoubledPlane + 0x107;
constexpr KeyId numpadEnter = kDoubledPlane + 0x20D;
constexpr KeyId numpadMultiply = kDoubledPlane + 0x22A;
constexpr KeyId numpadAdd = kDoubledPlane + 0x22B;
constexpr KeyId numpadSubtract = kDoubledPlane + 0x22D;
constexpr KeyId numpadDecimal = kDoubledPlane + 0x22E;
constexpr KeyId numpadDivide = kDoubledPlane + 0x22F;
constexpr KeyId numpad0 = kDoubledPlane + 0x230; // numpad 1 to 9 follow in sequence

// Ctrl, Shift, Alt and Meta on either side: never a key of their own, since board keys fire only
// with no modifier held.
constexpr bool isModifier(KeyId key)
{
    return key >= controlLeft && key <= metaRight;
}

constexpr KeyId functionKey(int n)
{
    return f1 + static_cast<KeyId>(n - 1);
}
} // namespace Keys

// What the user sees for a key: the upper-case character, or the key's name ("F1", "Enter",
// "Arrow Left"). Unknown keys get a hexadecimal name rather than nothing.
QString keyLabel(KeyId key);
