// Text kept laid out for canvases: cut as asked, and never shared between two fonts.
#include "app/ui/LaidOutText.h"
#include "app/ui/Theme.h"

#include <QFontMetrics>
#include <QStaticText>

#include <gtest/gtest.h>

TEST(LaidOutText, IsCutToTheWidthGivenAndToNothingWithoutRoom)
{
    const QFont font = Theme::uiFont(9);
    const QString caption = QStringLiteral("Attacking phase [1st half, Corner, On target]");
    const int whole = QFontMetrics(font).horizontalAdvance(caption);
    const struct
    {
        int width;
        bool cut;
        bool empty;
    } cases[] = {{LaidOutText::kWhole, false, false},
                 {whole + 10, false, false},
                 {whole / 2, true, false},
                 {0, false, true},
                 {-20, false, true}};
    for (const auto &c : cases) {
        const QString shown = LaidOutText::get(caption, font, c.width).text();
        EXPECT_EQ(shown.isEmpty(), c.empty) << c.width;
        if (c.empty)
            continue;
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut) << c.width;
        EXPECT_EQ(shown == caption, !c.cut) << c.width;
    }
}

TEST(LaidOutText, TheSameTextInAnotherFontIsLaidOutAgain)
{
    const QString time = QStringLiteral("12:34.5");
    // Same size and weight, another family: a key of size and weight alone mixed these up.
    const QSizeF ui = LaidOutText::get(time, Theme::uiFont(8, true)).size();
    const QSizeF mono = LaidOutText::get(time, Theme::monoFont(8, true)).size();
    EXPECT_NE(ui.width(), mono.width());
    EXPECT_EQ(mono.width(), LaidOutText::get(time, Theme::monoFont(8, true)).size().width());
}
