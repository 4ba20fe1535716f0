/*
 * Draws a title into a clear picture of the video's size and encodes it as PNG in memory. The text
 * is settled first, by wrapping at shrinking sizes and then cutting; the box is measured from the
 * resulting lines, and only then is anything painted. Sizes follow the picture's height, so the
 * band keeps its proportions from one resolution to another.
 */
#include "reel/TitleBand.h"

#include "app/TextLines.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace TitleBand {

namespace {

constexpr int kMaxLines = 2;
// The smallest size a title shrinks to, as a share of its first size, before it is cut short.
constexpr double kSmallest = 0.6;

} // namespace

QImage render(const QString &title, QSize picture)
{
    QImage band(picture, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared even when no title is drawn.
    band.fill(Qt::transparent);
    // Line ends typed into a title belong to no band: they become spaces.
    QString text = title;
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text = text.trimmed();
    // A blank title gives a fully clear picture of the asked size. An empty size gives a null
    // image, which cannot be saved, so png() then returns no bytes.
    if (text.isEmpty() || picture.isEmpty())
        return band;

    const qreal height = picture.height();
    const qreal width = picture.width() * 0.84;
    QFont font = QGuiApplication::font();
    font.setWeight(QFont::DemiBold);
    const qreal first = std::max(8.0, height / 18);
    TextLines wrapped;
    // For a picture 1080 high the sizes tried are 60, 54, 48, 42 and 36. The 0.01 absorbs the
    // rounding of repeated subtraction, which could otherwise lose the last step.
    for (qreal size = first; size >= first * kSmallest - 0.01; size -= first * 0.1) {
        font.setPixelSize(static_cast<int>(size));
        wrapped = TextLines::wrap(text, font, width, kMaxLines);
        if (wrapped.whole)
            break;
    }
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const TextLines::Line &line : wrapped.lines)
        lines << line.text;
    if (!wrapped.whole) {
        // The last line holds the rest of the title, ended with "…" where it runs out.
        lines.back() = metrics.elidedText(
            text.mid(wrapped.lines.back().start).trimmed(), Qt::ElideRight, width);
    }

    const qreal padding = std::max(6.0, height / 70);
    const qreal lineHeight = metrics.lineSpacing();
    qreal textWidth = 0;
    for (const QString &line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const qreal boxHeight = lineHeight * static_cast<qreal>(lines.size()) + 2 * padding;
    // The text takes at most 84% of the width, but the padding has a floor of 6 and could push the
    // box past the edges of a tiny picture.
    const qreal boxWidth = std::min<qreal>(picture.width(), textWidth + 2 * padding);
    const QRectF box(
        (picture.width() - boxWidth) / 2, height - height / 12 - boxHeight, boxWidth, boxHeight);

    QPainter painter(&band);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(box, QColor(0, 0, 0, 153));
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF line(
            box.left(), box.top() + padding + lineHeight * i, box.width(), lineHeight);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
    }
    return band;
}

QByteArray png(const QString &title, QSize picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !render(title, picture).save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace TitleBand
