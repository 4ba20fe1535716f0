/*
 * Paints a colour preview above a wrapping grid of palette squares and reports presses on a
 * square. Painting and hit testing both take their geometry from squareRect(), so what is drawn is
 * what can be clicked. A press only emits picked(); the outline moves when setCurrent() is called
 * in answer.
 */
#include "workspace/ui/boardeditor/ColorChooser.h"

#include "app/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kPreviewHeight = 28;
constexpr int kGap = 8;
constexpr int kSquare = 22;
constexpr int kSpacing = 6;
} // namespace

ColorChooser::ColorChooser(std::vector<Argb> palette, QWidget *parent)
    : QWidget(parent)
    , m_palette(std::move(palette))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString ColorChooser::hexText(Argb colour)
{
    // The mask drops the alpha byte, so 0xFF00A0FF gives "#00A0FF"; the zero padding keeps six
    // digits for dark colours.
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

void ColorChooser::setCurrent(Argb colour)
{
    if (colour == m_current)
        return;
    m_current = colour;
    update();
}

int ColorChooser::columns(int width) const
{
    // n squares take n * 22 + (n - 1) * 6 units, hence the one spacing added to the width: 260
    // gives 266 / 28 = 9 columns. Never below 1, as squareRect() and heightForWidth() divide by
    // the result.
    return std::max(1, (width + kSpacing) / (kSquare + kSpacing));
}

QRect ColorChooser::squareRect(int index) const
{
    const int perRow = columns(width());
    const int row = index / perRow;
    const int column = index % perRow;
    // Room for the 2-unit outline around the first row and column.
    return {2 + column * (kSquare + kSpacing),
            kPreviewHeight + kGap + 2 + row * (kSquare + kSpacing),
            kSquare,
            kSquare};
}

int ColorChooser::heightForWidth(int width) const
{
    const int count = static_cast<int>(m_palette.size());
    // Rounds up so that a part-filled last row counts: 20 colours in 9 columns give 28 / 9 = 3
    // rows and a height of 28 + 8 + 4 + 66 + 12 = 118.
    const int rows = (count + columns(width) - 1) / columns(width);
    return kPreviewHeight + kGap + 4 + rows * kSquare + (rows - 1) * kSpacing;
}

QSize ColorChooser::sizeHint() const
{
    return {260, heightForWidth(260)};
}

void ColorChooser::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = Theme::fromArgb(m_current);
    const QRectF preview(0.5, 0.5, width() - 1, kPreviewHeight - 1);
    painter.setPen(QColor(0x3A, 0x3A, 0x42));
    painter.setBrush(colour);
    painter.drawRoundedRect(preview, 4, 4);
    painter.setPen(Theme::readableTextOn(colour));
    painter.setFont(Theme::monoFont(9, true));
    painter.drawText(preview, Qt::AlignCenter, hexText(m_current));

    for (int i = 0; i < static_cast<int>(m_palette.size()); ++i) {
        const QRect square = squareRect(i);
        // Alpha is compared too, so a palette colour that differs from the current one only there
        // gets no outline.
        if (m_palette[i] == m_current) {
            painter.setPen(QPen(Theme::accent, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(square).adjusted(-1, -1, 1, 1), 4, 4);
        }
        painter.setPen(QColor(0x44, 0x44, 0x4C));
        painter.setBrush(Theme::fromArgb(m_palette[i]));
        painter.drawRoundedRect(QRectF(square).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
}

void ColorChooser::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < static_cast<int>(m_palette.size()); ++i) {
        if (squareRect(i).contains(event->position().toPoint())) {
            emit picked(m_palette[i]);
            return;
        }
    }
}
