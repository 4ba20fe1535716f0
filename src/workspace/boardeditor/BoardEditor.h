#pragma once

#include "app/Language.h"
#include "app/TaskDeclaration.h"
#include "app/Tr.h"
#include "board/Board.h"
#include "workspace/Commit.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <vector>

class Match;

// The board editor: the selected button, buttons added, duplicated, removed and changed, and board
// files read and written off the UI thread. A change to what buttons do rebuilds the match's
// register (the editor is only open while the match holds no tags); a change of look or place
// only redraws.
class BoardEditor : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(LocalText)> showNotice;
        // Whether the board may be replaced now: no tag would be lost.
        std::function<bool()> mayReplaceBoard;
    };

    BoardEditor(CommitBatch &commits, Match &match, Hooks hooks, QObject *parent = nullptr);

    const Board &board() const;
    const QString &selectedButtonId() const { return m_selectedButtonId; }
    void selectButton(const QString &id);
    // Inside the caller's commit, which names the board.
    void forgetSelection() { m_selectedButtonId.clear(); }

    void addButton(ButtonKind kind, Language language);
    void duplicateSelectedButton();
    void removeSelectedButton();
    void editButton(const QString &id, const std::function<void(ButtonDef &)> &edit);
    void editButtons(const std::function<void(Board &)> &edit);
    void editBoardLook(const std::function<void(Board &)> &edit);
    // Moving and resizing on the editing board: only the rectangle changes, the match stays.
    void setButtonBounds(const QString &id, const QRectF &bounds);
    void setBoard(Board board);

    // Ctrl+Z and Ctrl+Y in the editor: a button added, duplicated or deleted, a board read from a
    // file, or the changes made to one button (or to the board's look) until another is chosen,
    // each one step.
    void undo();
    void redo();
    // Another match's board came: what was done to this one cannot be undone there.
    void forgetHistory();

    // Each ends with a notice.
    QCoro::Task<void> exportBoard(QString path);
    QCoro::Task<void> importBoard(QString path);

    // Later answers of board files change nothing.
    void close() { m_closed = true; }

private:
    static constexpr std::size_t kSteps = 100;

    // Keeps the board as it is before a change; changes with the same target since the last
    // choice of a button join one step, an empty target is always a step of its own.
    void remember(const QString &target);
    // Moves the board one step from `from` to `to`; false when there is no step.
    bool step(std::vector<Board> &from, std::vector<Board> &to);
    void applyToButtons(const std::function<void(Board &)> &edit);

    CommitBatch &m_commits;
    Match &m_match;
    Hooks m_hooks;
    QString m_selectedButtonId;
    bool m_closed = false;
    std::vector<Board> m_undo;
    std::vector<Board> m_redo;
    QString m_lastTarget;
};
