/*
 * Breaks a text into lines with QTextLayout and copies each one out with its offset.
 */
#include "app/TextLines.h"

#include <QTextLayout>

TextLines TextLines::wrap(const QString &text, const QFont &font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    TextLines result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line holds, so it is set before textLength() is
        // read.
        line.setLineWidth(width);
        // With maxLines 2, a third valid line proves that text is left over; a text of exactly two
        // lines ends the loop with whole still true.
        if (maxLines > 0 && static_cast<int>(result.lines.size()) == maxLines) {
            result.whole = false;
            break;
        }
        result.lines.push_back(
            {text.mid(line.textStart(), line.textLength()).trimmed(), line.textStart()});
    }
    layout.endLayout();
    return result;
}
