#include "interchange/ImportedButtons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCanvasWidth = 960;
constexpr double kCanvasHeight = 540;
constexpr double kMargin = 16;
constexpr double kGap = 8;
// A label's count stands beside it, to its right: up to three digits of the board's count font.
constexpr double kCountRoom = 40;
// New buttons all take one size: as large as this where there is room, down to the smallest a
// caption can still be read on.
constexpr double kLargestWidth = 120;
constexpr double kLargestHeight = 56;
constexpr double kSmallestWidth = 56;

QString keyOf(ButtonKind kind, const QString &group, const QString &name)
{
    return QString::number(static_cast<int>(kind)) + QLatin1Char('\n')
           + group.trimmed().toCaseFolded() + QLatin1Char('\n') + name.trimmed().toCaseFolded();
}

QRectF withCount(const ButtonDef &button)
{
    return button.kind == ButtonKind::descriptor ? button.bounds.adjusted(0, 0, kCountRoom, 0)
                                                 : button.bounds;
}

} // namespace

ImportedButtons::ImportedButtons(Board &board, const std::vector<EditRow> &rows)
    : m_board(board)
    , m_firstAdded(board.buttons.size())
{
    for (const EditRow &row : rows)
        m_colours.insert(row.code.trimmed().toCaseFolded(), row.colour);
    for (const ButtonDef &button : board.buttons) {
        m_takenIds.insert(button.id);
        // The first of two alike keeps the name, as a lookup on the board would find it first.
        const QString key = keyOf(button.kind,
                                  button.kind == ButtonKind::category ? QString() : button.group,
                                  button.name);
        if (!m_ids.contains(key))
            m_ids.insert(key, button.id);
    }
}

QString ImportedButtons::tagFor(const QString &code)
{
    return idFor({}, code, ButtonKind::category);
}

QString ImportedButtons::labelFor(const EditLabel &label)
{
    return idFor(label.group, label.text, ButtonKind::descriptor);
}

QString ImportedButtons::idFor(const QString &group, const QString &name, ButtonKind kind)
{
    const QString key = keyOf(kind, group, name);
    if (const auto found = m_ids.constFind(key); found != m_ids.constEnd())
        return *found;
    ButtonDef button;
    const QString prefix = idPrefix(kind);
    do
        button.id = prefix + QString::number(m_nextNumber++);
    while (m_takenIds.contains(button.id));
    m_takenIds.insert(button.id);
    button.name = name.trimmed();
    button.group = kind == ButtonKind::category ? QString() : group.trimmed();
    button.kind = kind;
    button.mode = CaptureMode::automatic;
    const bool isTag = kind == ButtonKind::category;
    button.font = isTag ? FontPreset::large : FontPreset::small;
    button.color = m_colours.value(name.trimmed().toCaseFolded(), isTag ? 0xFF1FA3F0 : 0xFFFFFFFF);
    m_board.buttons.push_back(button);
    m_ids.insert(key, button.id);
    m_added.push_back(displayName(button));
    return button.id;
}

std::vector<QRectF> ImportedButtons::freeCells(QSizeF cell) const
{
    const auto ownEnd = m_board.buttons.begin() + static_cast<std::ptrdiff_t>(m_firstAdded);
    std::vector<QRectF> cells;
    for (double top = kMargin; top + cell.height() <= kCanvasHeight - kMargin;
         top += cell.height() + kGap) {
        for (double left = kMargin; left + cell.width() + kCountRoom <= kCanvasWidth - kMargin;
             left += cell.width() + kCountRoom) {
            const QRectF place(QPointF(left, top), cell);
            // The place with its own count beside it, kept clear of every button and its count.
            const QRectF taken = place.adjusted(-kGap, -kGap, kCountRoom, kGap);
            const bool clear
                = std::none_of(m_board.buttons.begin(), ownEnd, [&taken](const ButtonDef &button) {
                      return withCount(button).intersects(taken);
                  });
            if (clear)
                cells.push_back(place);
        }
    }
    return cells;
}

void ImportedButtons::layOutAdded()
{
    const std::size_t count = m_board.buttons.size() - m_firstAdded;
    if (count == 0)
        return;
    // The largest cell, keeping the buttons' proportions, of which the canvas has enough free
    // places, row by row from the top; the board's own buttons stay where they are.
    std::vector<QRectF> cells;
    QSizeF cell;
    for (double width = kLargestWidth; width >= kSmallestWidth; width -= 4) {
        cell = QSizeF(width, width * kLargestHeight / kLargestWidth);
        cells = freeCells(cell);
        if (cells.size() >= count)
            break;
    }
    // Past what fits even at the smallest size the rows go on below the canvas: no button ever
    // covers another, and the tag list still reaches them all.
    const int columns = std::max(
        1, static_cast<int>((kCanvasWidth - 2 * kMargin + kGap) / (cell.width() + kGap)));
    for (std::size_t i = 0; i < count; ++i) {
        ButtonDef &button = m_board.buttons[m_firstAdded + i];
        if (i < cells.size()) {
            button.bounds = cells[i];
            continue;
        }
        const auto beyond = static_cast<int>(i - cells.size());
        button.bounds = QRectF(kMargin + (beyond % columns) * (cell.width() + kCountRoom),
                               kCanvasHeight + (beyond / columns) * (cell.height() + kGap),
                               cell.width(),
                               cell.height());
    }
}
