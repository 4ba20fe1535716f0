#include "workspace/ui/clips/RunningChips.h"

#include "app/ui/Theme.h"

#include <QPainter>

namespace {
constexpr double kChipHeight = 20;
constexpr double kGap = 5;
constexpr double kPadding = 8;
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
    updateGeometry();
    update();
}

std::vector<QRectF> RunningChips::layoutFor(int width) const
{
    const QFontMetricsF metrics(Theme::uiFont(8.5, true));
    std::vector<QRectF> rects;
    double x = kPadding;
    double y = 6;
    for (const auto &chip : m_chips) {
        const double w = std::min(metrics.horizontalAdvance(chip.name) + 16,
                                  std::max(40.0, width - 2 * kPadding));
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
    return rects.empty() ? 0 : static_cast<int>(rects.back().bottom() + 6);
}

QSize RunningChips::sizeHint() const
{
    return QSize(200, heightForWidth(std::max(width(), 200)));
}

void RunningChips::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(Theme::uiFont(8.5, true));
    const auto rects = layoutFor(width());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QColor colour = Theme::fromArgb(m_chips[i].color);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(rects[i], 9, 9);
        painter.setPen(Theme::readableTextOn(colour));
        painter.drawText(rects[i].adjusted(8, 0, -8, 0),
                         Qt::AlignCenter,
                         painter.fontMetrics().elidedText(
                             m_chips[i].name, Qt::ElideRight, int(rects[i].width() - 16)));
    }
}
