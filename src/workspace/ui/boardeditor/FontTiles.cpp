/*
 * Draws one tile for each entry of the FontPreset name table and reports presses on them.
 * tileRect() serves both painting and hit testing, so the two agree. A press only emits picked();
 * the highlight moves when setCurrent() is called.
 */
#include "workspace/ui/boardeditor/FontTiles.h"

#include "app/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSpacing = 6;
} // namespace

FontTiles::FontTiles(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void FontTiles::setCurrent(FontPreset font)
{
    if (font == m_current)
        return;
    m_current = font;
    update();
}

QRect FontTiles::tileRect(FontPreset font) const
{
    const int count = static_cast<int>(EnumNames<FontPreset>::table.size());
    // Whole-unit division: four presets in 260 units get (260 - 18) / 4 = 60 each, and the 2 units
    // left over stay empty at the right.
    const int tile = (width() - (count - 1) * kSpacing) / count;
    // The enum value serves as the tile's position, so the presets must count up from 0 without
    // gaps.
    return {static_cast<int>(font) * (tile + kSpacing), 0, tile, height()};
}

void FontTiles::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &[font, name] : EnumNames<FontPreset>::table) {
        const QRectF tile = QRectF(tileRect(font)).adjusted(1, 1, -1, -1);
        const bool current = font == m_current;
        painter.setPen(current ? QPen(Theme::accent, 2) : QPen(QColor(0x3A, 0x3A, 0x42), 1));
        painter.setBrush(current ? QColor(0x3A, 0x20, 0x30) : QColor(0x2B, 0x2B, 0x31));
        painter.drawRoundedRect(tile, 5, 5);
        painter.setPen(Theme::text);
        painter.setFont(Theme::uiFont(fontPointSize(font), true));
        painter.drawText(tile, Qt::AlignCenter, QStringLiteral("Aa"));
    }
}

void FontTiles::mousePressEvent(QMouseEvent *event)
{
    // A press in the spacing between two tiles matches none of them and does nothing.
    for (const auto &[font, name] : EnumNames<FontPreset>::table) {
        if (tileRect(font).contains(event->position().toPoint())) {
            emit picked(font);
            return;
        }
    }
}
