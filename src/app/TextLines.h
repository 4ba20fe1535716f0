#pragma once

#include <QFont>
#include <QString>

#include <vector>

// A text broken into lines at a width by the toolkit's own line breaking: at word boundaries where
// it can, anywhere in a word too long for a line and in scripts without spaces. Needs a running
// GUI application for the fonts.
struct TextLines
{
    struct Line
    {
        QString text;
        int start = 0; // where the line begins in the text
    };
    std::vector<Line> lines;
    // Every character found a line; false when `maxLines` cut the text short.
    bool whole = true;

    static TextLines wrap(const QString &text, const QFont &font, double width, int maxLines = 0);
};
