/*
 * Estimates how many lines a note wraps to by adding up character widths word by word, and falls
 * back to Qt's own text layout when a character cannot be measured alone. An empty note takes no
 * lines.
 */
#include "workspace/ui/clips/NoteLines.h"

#include <QFontMetrics>

#include <algorithm>
#include <optional>

namespace {
std::optional<int> estimatedLines(const QString &note, const QFontMetrics &metrics, int available)
{
    // Keeps the division and remainder below defined when there is no room left.
    available = std::max(1, available);
    // At least a pixel more per character: kerning never takes back that much.
    const auto widened = [](int advance) {
        // The added twentieth is rounded up: 7 becomes 8, 40 becomes 42, and zero stays zero.
        return advance + (advance + 19) / 20;
    };
    const int space = widened(metrics.horizontalAdvance(QLatin1Char(' ')));
    int lines = 1;
    int lineWidth = 0;
    int wordWidth = 0;
    const auto placeWord = [&] {
        if (wordWidth == 0)
            return;
        if (lineWidth > 0 && lineWidth + space + wordWidth > available) {
            ++lines;
            lineWidth = 0;
        }
        if (lineWidth == 0) {
            // A word longer than the line is broken wherever it reaches the edge.
            lines += wordWidth / available;
            // A word 250 wide in 100 pixels adds two lines and leaves 50 on the last.
            lineWidth = wordWidth % available;
        } else {
            lineWidth += space + wordWidth;
        }
        wordWidth = 0;
    };
    for (const QChar c : note) {
        // Half a surrogate pair or a combining mark has no meaningful width alone, so the whole
        // estimate is given up.
        if (c.isSurrogate() || c.category() == QChar::Mark_NonSpacing)
            return std::nullopt;
        if (c == QLatin1Char('\n')) {
            placeWord();
            ++lines;
            lineWidth = 0;
        } else if (c.isSpace()) {
            placeWord();
        } else {
            wordWidth += widened(metrics.horizontalAdvance(c));
        }
    }
    placeWord();
    return lines;
}
} // namespace

int noteLineCount(const QString &note, const QFontMetrics &metrics, int available)
{
    if (note.isEmpty())
        return 0;
    if (const auto lines = estimatedLines(note, metrics, available))
        return *lines;
    const QRect bounds
        = metrics.boundingRect(QRect(0, 0, available, 100000), Qt::TextWordWrap, note);
    return std::max(1, bounds.height() / std::max(1, metrics.lineSpacing()));
}
