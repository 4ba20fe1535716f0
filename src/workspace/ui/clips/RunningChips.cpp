/*
 * Shows a set of buttons as rounded chips that wrap to the widget's width. One layout routine
 * serves the height calculation, the elided names and the painting, so all three agree on where
 * each chip lies. Nothing is cached: a new set of chips or a new width takes effect at the next
 * call.
 */
#include "workspace/ui/clips/RunningChips.h"

#include "app/ui/Theme.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr double kChipHeight = 20;
constexpr double kGap = 5;
constexpr double kPadding = 8;
constexpr double kTextInset = 8;

QFont chipFont()
{
    return Theme::uiFont(8.5, true);
}
} // namespace

RunningChips::RunningChips(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("running-chips"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RunningChips::setChips(std::vector<ButtonDef> running)
{
    m_chips = std::move(running);
    setVisible(!m_chips.empty());
    // The height depends on the chips, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

// A chip is as wide as its name plus the insets, capped at the space between the paddings. The cap
// itself stays at 40 or more, however narrow the widget.
std::vector<QRectF> RunningChips::layoutFor(int width) const
{
    const QFontMetricsF metrics(chipFont(), this);
    std::vector<QRectF> rects;
    double x = kPadding;
    double y = 6;
    for (const auto &chip : m_chips) {
        // Whole pixels up: a name measured 71.6 wide must not be elided in 71.
        const double w = std::min(std::ceil(metrics.horizontalAdvance(chip.name)) + 2 * kTextInset,
                                  std::max(40.0, width - 2 * kPadding));
        // At width 200 a row ends at 192. After a chip 100 wide the next starts at 113, so one 90
        // wide moves to x 8, y 31. The second test keeps a row's first chip from wrapping and
        // leaving an empty row.
        if (x + w > width - kPadding && x > kPadding) {
            x = kPadding;
            y += kChipHeight + kGap;
        }
        rects.emplace_back(x, y, w, kChipHeight);
        x += w + kGap;
    }
    return rects;
}

int RunningChips::heightForWidth(int width) const
{
    const auto rects = layoutFor(width);
    // Two rows end at 51, which gives a height of 57.
    return rects.empty() ? 0 : static_cast<int>(rects.back().bottom() + 6);
}

QSize RunningChips::sizeHint() const
{
    return QSize(200, heightForWidth(std::max(width(), 200)));
}

QStringList RunningChips::shownNames() const
{
    const QFontMetricsF metrics(chipFont(), this);
    const auto rects = layoutFor(width());
    QStringList names;
    for (std::size_t i = 0; i < rects.size(); ++i)
        names << metrics.elidedText(
            m_chips[i].name, Qt::ElideRight, rects[i].width() - 2 * kTextInset + 0.5);
    return names;
}

void RunningChips::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(chipFont());
    const auto rects = layoutFor(width());
    const QStringList names = shownNames();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QColor colour = Theme::fromArgb(m_chips[i].color);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(rects[i], 9, 9);
        painter.setPen(Theme::readableTextOn(colour));
        painter.drawText(rects[i].adjusted(kTextInset, 0, -kTextInset, 0),
                         Qt::AlignCenter,
                         names[static_cast<qsizetype>(i)]);
    }
}
