#pragma once

#include "board/Board.h"
#include "interchange/EditList.h"

#include <QHash>
#include <QSet>

#include <vector>

// The buttons an edit list's codes and labels name, found on a board or added to it. A code is a
// TAG and a label an LBL of its group, both matched by name regardless of case; a label of one
// group never takes another group's button. Each lookup costs the same however many buttons the
// board holds, so a file of 100,000 distinct codes imports in proportion to its size.
class ImportedButtons
{
public:
    ImportedButtons(Board &board, const std::vector<EditRow> &rows);

    QString tagFor(const QString &code);
    QString labelFor(const EditLabel &label);

    // The names of the buttons added, in the order they were made.
    const std::vector<QString> &added() const { return m_added; }
    // Puts the added buttons in the free rows of the canvas, as large as the free space allows,
    // never over another button or its count.
    void layOutAdded();

private:
    // The places of that size, row by row, that keep a gap to every button of the board's own.
    std::vector<QRectF> freeCells(QSizeF cell) const;
    QString idFor(const QString &group, const QString &name, ButtonKind kind);

    Board &m_board;
    std::size_t m_firstAdded;
    QHash<QString, Argb> m_colours;
    // "{kind}\n{group}\n{name}", case-folded, to the button's id.
    QHash<QString, QString> m_ids;
    QSet<QString> m_takenIds;
    std::vector<QString> m_added;
    int m_nextNumber = 1;
};
