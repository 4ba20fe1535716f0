#pragma once

#include <QListWidget>

#include <functional>

// A list whose rows the analyst orders: by dragging a row, or by Ctrl+Up and Ctrl+Down on the
// chosen one. It never moves its own rows; it says which row should go where, and whoever owns
// the order rebuilds it.
class OrderedList : public QListWidget
{
public:
    explicit OrderedList(QWidget *parent = nullptr);

    // Row `from` should end at row `to` (both counted before the move).
    std::function<void(int from, int to)> moveRequested;

    // Where a drop at `position` (in the viewport) puts the dragged row `from`.
    int dropTarget(int from, QPoint position) const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool carriesRow(const QDropEvent *event) const;
    void requestMove(int from, int to);
};
