#include "workspace/ui/clips/NoteLines.h"
#include "app/ui/Theme.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The count from character widths must never leave a note's last line cut off: it is at least what
// the shaper's own wrap gives. For prose at the widths the clip list has, it is at most one more
// (a word longer than the line is counted as broken, which the painter does not do).
TEST(NoteLines, NeverFewerThanTheWrappedTextTakes)
{
    QFont font = Theme::uiFont(9);
    font.setItalic(true);
    const QFontMetrics metrics(font);
    const QString notes[] = {
        "pivot late",
        "pivot late, winger open on the far side, keeper stayed on his line",
        "Pivot terlambat; sayap kanan terbuka lebar, kiper tetap di garis gawang",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "a https://example.org/a/very/long/link/that/does/not/break/anywhere/at/all end",
        "first line\nsecond line\nthird",
        "AVAVAVAV To Ty Yo Wa LTA fi fl ffi ffl",
        "   spaces   between   words   ",
        "e\u0301te\u0301 combining marks",
        "goal \U0001F600 after the corner",
    };
    for (const int available : {40, 90, 186, 400}) {
        for (const QString &note : notes) {
            const int shaped
                = metrics.boundingRect(QRect(0, 0, available, 100000), Qt::TextWordWrap, note)
                      .height()
                  / metrics.lineSpacing();
            const int counted = noteLineCount(note, metrics, available);
            EXPECT_GE(counted, shaped) << note.toStdString() << " at " << available;
            const bool prose = &note < &notes[3];
            if (prose && available >= 186) {
                EXPECT_LE(counted, shaped + 1) << note.toStdString() << " at " << available;
            }
        }
    }
    EXPECT_EQ(noteLineCount(QString(), metrics, 186), 0);
}

} // namespace
