#include "reel/ui/OrderedList.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

OrderedList::OrderedList(QWidget *parent)
    : QListWidget(parent)
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int OrderedList::dropTarget(int from, QPoint position) const
{
    const QModelIndex at = indexAt(position);
    // Below the last row: the end.
    int before = count();
    if (at.isValid())
        before = position.y() < visualRect(at).center().y() ? at.row() : at.row() + 1;
    return before > from ? before - 1 : before;
}

bool OrderedList::carriesRow(const QDropEvent *event) const
{
    return event->mimeData() && event->mimeData()->hasFormat(model()->mimeTypes().value(0));
}

// Rows are only ever dragged within this list, which draws the drop line where they would land.
void OrderedList::dragEnterEvent(QDragEnterEvent *event)
{
    if (!carriesRow(event)) {
        event->ignore();
        return;
    }
    QListWidget::dragEnterEvent(event);
    event->acceptProposedAction();
}

void OrderedList::dragMoveEvent(QDragMoveEvent *event)
{
    if (!carriesRow(event)) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
    event->acceptProposedAction();
}

void OrderedList::dropEvent(QDropEvent *event)
{
    const int from = currentRow();
    if (from < 0) {
        event->ignore();
        return;
    }
    const int to = dropTarget(from, event->position().toPoint());
    // Taken as a copy, so that the drag's source removes nothing: the owner moves the row.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    requestMove(from, to);
}

void OrderedList::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
    if (event->modifiers() == Qt::ControlModifier && step != 0) {
        const int from = currentRow();
        if (from >= 0 && from + step >= 0 && from + step < count())
            requestMove(from, from + step);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void OrderedList::requestMove(int from, int to)
{
    if (from == to || !moveRequested)
        return;
    // After the event: the owner rebuilds the rows, which a drop in progress must not see.
    QTimer::singleShot(0, this, [this, from, to] {
        if (moveRequested)
            moveRequested(from, to);
    });
}
