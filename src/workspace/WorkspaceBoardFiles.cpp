// The workspace's board files: exporting the current board and importing one in its place.
#include "workspace/Workspace.h"

#include "board/BoardFile.h"
#include "workspace/WorkspaceTexts.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QtConcurrent>

QCoro::Task<void> Workspace::exportBoard(QString path)
{
    QPointer<Workspace> self(this);
    const QString target = BoardFile::exportPath(path);
    // The future is named: GCC 12 destroys a lambda's captures twice when a temporary future made
    // from it is awaited in place.
    QFuture<bool> writing
        = QtConcurrent::run([target, board = board()] { return BoardFile::write(target, board); });
    const bool written = co_await writing;
    if (!self || m_closed)
        co_return;
    showNotice(localText(written ? WorkspaceTexts::boardSaved : WorkspaceTexts::boardNotSaved,
                         {{"path", target}}));
}

QCoro::Task<void> Workspace::importBoard(QString path)
{
    QPointer<Workspace> self(this);
    QFuture<Result<Board>> reading = QtConcurrent::run([path] { return BoardFile::read(path); });
    Result<Board> read = co_await reading;
    if (!self || m_closed)
        co_return;
    if (!read) {
        showNotice(localText(WorkspaceTexts::boardUnreadable, {{"error", read.error()}}));
        co_return;
    }
    // Tags may have been made while the file was read; replacing the board would drop them.
    if (!canEdit()) {
        showNotice(localText(WorkspaceTexts::boardLocked));
        co_return;
    }
    commit(Change::board, [&] {
        m_selectedButtonId.clear();
        setBoard(std::move(read).value());
    });
}
