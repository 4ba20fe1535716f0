/*
 * Looks up, names and creates the buttons of a board. Lookups scan the list from the front and
 * return a pointer into the vector, which holds only until buttons are added or removed. newButton
 * and duplicateButton only read the board; the caller adds the result, and should do so before
 * asking for another, or both get the same id.
 */
#include "board/Board.h"

#include "app/Tr.h"

#include <cmath>
#include <utility>

namespace {
constexpr Tr kNewTagName{"New tag", "Tag baru"};
constexpr Tr kNewLabelName{"New label", "Label baru"};

// Snaps to the editor's 8-unit grid, halves away from zero.
double snapToGrid(double value)
{
    // 230 is 28.75 steps and goes to 232; 12 goes to 16 and -12 to -16.
    return std::round(value / 8.0) * 8.0;
}
} // namespace

const ButtonDef *findButton(const Board &board, const QString &id)
{
    for (const auto &button : board.buttons) {
        if (button.id == id)
            return &button;
    }
    return nullptr;
}

ButtonDef *findButton(Board &board, const QString &id)
{
    // as_const picks the const overload, without which this would call itself. The cast is sound
    // because the board came in non-const.
    return const_cast<ButtonDef *>(findButton(std::as_const(board), id));
}

const ButtonDef *findButtonByKey(const Board &board, KeyId key)
{
    for (const auto &button : board.buttons) {
        if (button.key == key)
            return &button;
    }
    return nullptr;
}

QString idPrefix(ButtonKind kind)
{
    return kind == ButtonKind::category ? QStringLiteral("TAG") : QStringLiteral("LBL");
}

QString uniqueButtonId(const Board &board, const QString &prefix)
{
    // Gaps are filled first: with TAG1 and TAG3 in use the result is TAG2.
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!findButton(board, candidate))
            return candidate;
    }
}

ButtonDef newButton(const Board &board, ButtonKind kind, Language language)
{
    // With seven buttons the step is 1, which places the new one at 416, 248.
    const int step = static_cast<int>(board.buttons.size() % 6);
    const bool isTag = kind == ButtonKind::category;
    const double left = snapToGrid(400.0 + 16 * step);
    const double top = snapToGrid(230.0 + 16 * step);

    ButtonDef button;
    button.id = uniqueButtonId(board, idPrefix(kind));
    button.name = (isTag ? kNewTagName : kNewLabelName).in(language);
    button.kind = kind;
    button.bounds = isTag ? QRectF(left, top, 160, 80) : QRectF(left, top, 112, 56);
    button.color = isTag ? 0xFF1FA3F0 : 0xFFFFFFFF;
    button.font = isTag ? FontPreset::large : FontPreset::small;
    return button;
}

ButtonDef duplicateButton(const Board &board, const ButtonDef &button)
{
    ButtonDef copy = button;
    copy.id = uniqueButtonId(board, idPrefix(copy.kind));
    copy.bounds.translate(16, 16);
    // A copy that kept the key would share it with the original, and a lookup by key finds just
    // one of them.
    copy.key.reset();
    return copy;
}

QString displayName(const ButtonDef &button)
{
    return button.group.isEmpty() ? button.name : button.group + QStringLiteral(": ") + button.name;
}

QString displayName(const Board &board, const QString &id)
{
    const ButtonDef *button = findButton(board, id);
    return button ? displayName(*button) : id;
}
