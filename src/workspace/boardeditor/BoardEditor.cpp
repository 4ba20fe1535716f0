/*
 * Changes the match's board and keeps earlier boards as whole copies for undo and redo. An edit
 * first has remember store the board as it stands, then changes it through the match inside a
 * commit whose flags name what is affected. Undo and redo share step, which moves boards between
 * the two stacks. Board files are read and written on another thread; when the answer comes, the
 * editor first checks that it still exists and has not been closed.
 */
#include "workspace/boardeditor/BoardEditor.h"

#include "board/BoardFile.h"
#include "core/CoreTexts.h"
#include "workspace/Match.h"
#include "workspace/WorkspaceTexts.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

BoardEditor::BoardEditor(CommitBatch &commits, Match &match, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_commits(commits)
    , m_match(match)
    , m_hooks(std::move(hooks))
{}

const Board &BoardEditor::board() const
{
    return m_match.board();
}

void BoardEditor::selectButton(const QString &id)
{
    // The next change to a button is a step of its own.
    m_lastTarget.clear();
    m_commits.run(Change::board | Change::focus, [&] { m_selectedButtonId = id; });
}

// Must run before the change, since it copies the current board. Three edits in a row with the
// target "button a" store one copy, taken before the first, so one undo takes back all three.
void BoardEditor::remember(const QString &target)
{
    if (!target.isEmpty() && target == m_lastTarget)
        return;
    m_undo.push_back(m_match.board());
    // The oldest step sits at the front: storing the 101st drops the first.
    if (m_undo.size() > kSteps)
        m_undo.erase(m_undo.begin());
    // A new change makes the undone boards unreachable. The early return above cannot skip this
    // after an undo, because step empties m_lastTarget.
    m_redo.clear();
    m_lastTarget = target;
}

void BoardEditor::forgetHistory()
{
    m_undo.clear();
    m_redo.clear();
    m_lastTarget.clear();
}

// Returns true for a refused step as well: its notice has been shown, and false would make undo or
// redo follow it with "nothing to undo" or "nothing to redo".
bool BoardEditor::step(std::vector<Board> &from, std::vector<Board> &to)
{
    if (from.empty())
        return false;
    if (!m_hooks.mayReplaceBoard()) {
        m_hooks.showNotice(localText(WorkspaceTexts::boardLocked));
        return true;
    }
    // The current board goes to the other stack before it is replaced, which is what lets the
    // opposite command bring it back.
    to.push_back(m_match.board());
    Board board = std::move(from.back());
    from.pop_back();
    // The next edit becomes a new step even if it has the same target as the last one before the
    // undo.
    m_lastTarget.clear();
    m_commits.run(Change::board | Change::clips | Change::selection | Change::focus, [&] {
        // The board coming back may lack the selected button, for example when its addition is
        // undone.
        if (!findButton(board, m_selectedButtonId))
            m_selectedButtonId.clear();
        m_match.setBoard(std::move(board));
    });
    return true;
}

void BoardEditor::undo()
{
    if (!step(m_undo, m_redo))
        m_hooks.showNotice(localText(CoreTexts::nothingToUndo));
}

void BoardEditor::redo()
{
    if (!step(m_redo, m_undo))
        m_hooks.showNotice(localText(CoreTexts::nothingToRedo));
}

void BoardEditor::addButton(ButtonKind kind, Language language)
{
    ButtonDef button = newButton(m_match.board(), kind, language);
    // The id is copied now because the button is moved into the board before it is selected.
    const QString id = button.id;
    remember({});
    m_commits.run(Change::board, [&] {
        applyToButtons([&](Board &board) { board.buttons.push_back(std::move(button)); });
        selectButton(id);
    });
}

void BoardEditor::duplicateSelectedButton()
{
    const ButtonDef *selected = findButton(m_match.board(), m_selectedButtonId);
    if (!selected)
        return;
    // The copy is made before the board changes, as the selected pointer leads into the board's
    // own list.
    ButtonDef copy = duplicateButton(m_match.board(), *selected);
    const QString id = copy.id;
    remember({});
    m_commits.run(Change::board, [&] {
        applyToButtons([&](Board &board) { board.buttons.push_back(std::move(copy)); });
        selectButton(id);
    });
}

void BoardEditor::removeSelectedButton()
{
    if (!findButton(m_match.board(), m_selectedButtonId))
        return;
    remember({});
    m_commits.run(Change::board | Change::focus, [&] {
        // The selection is emptied in the same commit that removes the button, so it does not
        // outlive it. The lambda keeps the id it needs for the search.
        const QString id = std::exchange(m_selectedButtonId, QString());
        applyToButtons([&id](Board &board) {
            std::erase_if(board.buttons, [&id](const ButtonDef &b) { return b.id == id; });
        });
    });
}

void BoardEditor::editButton(const QString &id, const std::function<void(ButtonDef &)> &edit)
{
    // setButtonBounds builds the same target, so dragging a button and then changing its
    // properties joins into one step unless a button is chosen in between.
    remember(QStringLiteral("button ") + id);
    applyToButtons([&](Board &board) {
        if (ButtonDef *button = findButton(board, id))
            edit(*button);
    });
}

void BoardEditor::editButtons(const std::function<void(Board &)> &edit)
{
    remember({});
    applyToButtons(edit);
}

void BoardEditor::applyToButtons(const std::function<void(Board &)> &edit)
{
    m_commits.run(Change::board | Change::clips | Change::selection,
                  [&] { m_match.editButtons(edit); });
}

void BoardEditor::editBoardLook(const std::function<void(Board &)> &edit)
{
    remember(QStringLiteral("look"));
    m_commits.run(Change::board, [&] { m_match.editBoardLook(edit); });
}

void BoardEditor::setButtonBounds(const QString &id, const QRectF &bounds)
{
    const ButtonDef *button = findButton(m_match.board(), id);
    // Unchanged bounds leave no undo step. A missing button also ends here, which is why the
    // lambda below uses the result of findButton without testing it.
    if (!button || button->bounds == bounds)
        return;
    // A drag moves the button many times; it is one step.
    remember(QStringLiteral("button ") + id);
    m_commits.run(Change::board, [&] {
        m_match.editBoardLook([&](Board &edited) { findButton(edited, id)->bounds = bounds; });
    });
}

void BoardEditor::setBoard(Board board)
{
    // The empty target makes each replaced board a step of its own, so one undo takes back a whole
    // import.
    remember({});
    m_commits.run(Change::board | Change::clips | Change::selection,
                  [&] { m_match.setBoard(std::move(board)); });
}

QCoro::Task<void> BoardEditor::exportBoard(QString path)
{
    QPointer<BoardEditor> self(this);
    // The final path is worked out first, so that the file and the notice use the same one.
    const QString target = BoardFile::exportPath(path);
    // The future is named: GCC 12 destroys a lambda's captures twice when a temporary future made
    // from it is awaited in place.
    QFuture<bool> writing = QtConcurrent::run(
        [target, board = m_match.board()] { return BoardFile::write(target, board); });
    const bool written = co_await writing;
    if (!self || m_closed)
        co_return;
    m_hooks.showNotice(localText(
        written ? WorkspaceTexts::boardSaved : WorkspaceTexts::boardNotSaved, {{"path", target}}));
}

QCoro::Task<void> BoardEditor::importBoard(QString path)
{
    QPointer<BoardEditor> self(this);
    QFuture<Result<Board, BoardRefusal>> reading
        = QtConcurrent::run([path] { return BoardFile::read(path); });
    Result<Board, BoardRefusal> read = co_await reading;
    if (!self || m_closed)
        co_return;
    // A file that cannot be read leaves the board, the selection and the undo steps as they were.
    if (!read) {
        m_hooks.showNotice(
            localText(WorkspaceTexts::boardUnreadable, "error", read.error().text()));
        co_return;
    }
    // Tags may have been made while the file was read; replacing the board would drop them.
    if (!m_hooks.mayReplaceBoard()) {
        m_hooks.showNotice(localText(WorkspaceTexts::boardLocked));
        co_return;
    }
    m_commits.run(Change::board, [&] {
        // The selected id belongs to the old board. Clearing it and replacing the board share one
        // outer commit, with setBoard's own run inside it.
        m_selectedButtonId.clear();
        setBoard(std::move(read).value());
    });
}
