// The workspace's board editor operations: buttons added, duplicated, removed and changed.
#include "workspace/Workspace.h"

#include <algorithm>

// Changes the board's buttons, each change inside a commit that names what it touched. Adding,
// duplicating, removing and editing a button all go through editButtons, which hands the callback
// to the match and marks clips and selection as changed too. The selected button is remembered by
// id and looked up when needed, so it does not depend on where the button sits in the list.
void Workspace::addButton(ButtonKind kind, Language language)
{
    ButtonDef button = newButton(board(), kind, language);
    // Copied out first: the lambda below moves the button into the board, and selectButton still
    // needs the id afterwards.
    const QString id = button.id;
    commit(Change::board, [&] {
        editButtons([&](Board &board) { board.buttons.push_back(std::move(button)); });
        selectButton(id);
    });
}

void Workspace::duplicateSelectedButton()
{
    const ButtonDef *selected = findButton(board(), m_selectedButtonId);
    if (!selected)
        return;
    ButtonDef copy = duplicateButton(board(), *selected);
    const QString id = copy.id;
    commit(Change::board, [&] {
        editButtons([&](Board &board) { board.buttons.push_back(std::move(copy)); });
        selectButton(id);
    });
}

void Workspace::removeSelectedButton()
{
    if (!findButton(board(), m_selectedButtonId))
        return;
    commit(Change::board | Change::focus, [&] {
        // Clears the selection and keeps the old id in one step; the erase must compare with this
        // copy, as m_selectedButtonId is already empty by then.
        const QString id = std::exchange(m_selectedButtonId, QString());
        editButtons([&id](Board &board) {
            std::erase_if(board.buttons, [&id](const ButtonDef &b) { return b.id == id; });
        });
    });
}

void Workspace::editButton(const QString &id, const std::function<void(ButtonDef &)> &edit)
{
    editButtons([&](Board &board) {
        if (ButtonDef *button = findButton(board, id))
            edit(*button);
    });
}

void Workspace::editButtons(const std::function<void(Board &)> &edit)
{
    commit(Change::board | Change::clips | Change::selection, [&] { m_match.editButtons(edit); });
}

void Workspace::editBoardLook(const std::function<void(Board &)> &edit)
{
    commit(Change::board, [&] { m_match.editBoardLook(edit); });
}
