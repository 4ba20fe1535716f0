#pragma once

#include "app/Language.h"
#include "board/ButtonDef.h"

#include <vector>

// A coding board: its buttons in drawing order (the first of two sharing a key wins) and its
// background.
struct Board
{
    std::vector<ButtonDef> buttons;
    QString name;
    BoardBackground background = BoardBackground::plain;
    Argb color = 0xFF7F7F7F;
    std::optional<QString> imagePath;

    bool operator==(const Board &) const = default;
};

const ButtonDef *findButton(const Board &board, const QString &id);
// The name the analyst reads: "Player: 7" for a label of a group, else the name.
QString displayName(const ButtonDef &button);
// That of the button `id`, or the id when the board has no such button.
QString displayName(const Board &board, const QString &id);
ButtonDef *findButton(Board &board, const QString &id);
const ButtonDef *findButtonByKey(const Board &board, KeyId key);

// The smallest prefix+n, n from 1 upward, that no button of the board uses.
QString uniqueButtonId(const Board &board, const QString &prefix);
QString idPrefix(ButtonKind kind);

// A button with the defaults of its kind, placed so that successive new buttons step down and
// right and start over after six.
ButtonDef newButton(const Board &board, ButtonKind kind, Language language);
ButtonDef duplicateButton(const Board &board, const ButtonDef &button);
