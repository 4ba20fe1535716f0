/*
 * Keeps two whole-number values in order inside a fixed range and lets the mouse drag either one.
 * handleCentre() turns a value into a position and valueAt() turns a position back. A press
 * chooses a handle and moves it to the pointer at once, later moves drag that same handle, and the
 * release lets go of it. Only dragTo() emits moved(); setValues() just repaints, so calling it in
 * answer to moved() starts no loop.
 */
#include "workspace/ui/boardeditor/RangeSlider.h"

#include "app/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRadius = 8;
} // namespace

RangeSlider::RangeSlider(int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_left(minimum)
    , m_right(maximum)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    setCursor(Qt::PointingHandCursor);
}

void RangeSlider::setValues(int left, int right)
{
    // Right is settled first because it is the upper bound for left: in a range of -10 to 10, the
    // values 8 and 3 become 3 and 3.
    right = std::clamp(right, m_minimum, m_maximum);
    left = std::clamp(left, m_minimum, right);
    if (left == m_left && right == m_right)
        return;
    m_left = left;
    m_right = right;
    update();
}

QPoint RangeSlider::handleCentre(int value) const
{
    const double span = width() - 2 * kRadius;
    // The range must not be empty, as its length is the divisor. With -10 to 10 and a width of
    // 260, the value 0 has a share of 0.5 and stands at 8 + 0.5 * 244 = 130.
    const double share = double(value - m_minimum) / double(m_maximum - m_minimum);
    return {static_cast<int>(std::lround(kRadius + share * span)), height() / 2};
}

int RangeSlider::valueAt(double x) const
{
    // At least 1, so that a widget no wider than one handle does not divide by zero. Positions
    // past either end give the end value, so a drag may leave the widget.
    const double span = std::max(1.0, width() - 2 * kRadius);
    const double share = std::clamp((x - kRadius) / span, 0.0, 1.0);
    return m_minimum + static_cast<int>(std::lround(share * (m_maximum - m_minimum)));
}

void RangeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double y = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3A, 0x3A, 0x42));
    painter.drawRoundedRect(QRectF(kRadius, y - 2, width() - 2 * kRadius, 4), 2, 2);
    const QPointF from = handleCentre(m_left);
    const QPointF to = handleCentre(m_right);
    painter.setBrush(Theme::accent);
    painter.drawRect(QRectF(from.x(), y - 2, to.x() - from.x(), 4));
    // The zero mark: left of it is time before the press, right of it time after.
    painter.setBrush(Theme::secondaryText);
    painter.drawRect(QRectF(handleCentre(0).x() - 0.5, y - 6, 1, 12));
    for (const QPointF &centre : {from, to}) {
        painter.setPen(QPen(Theme::accent, 2));
        painter.setBrush(Theme::text);
        painter.drawEllipse(centre, kRadius - 1, kRadius - 1);
    }
}

void RangeSlider::mousePressEvent(QMouseEvent *event)
{
    const double x = event->position().x();
    const double toLeft = std::abs(x - handleCentre(m_left).x());
    const double toRight = std::abs(x - handleCentre(m_right).x());
    // Handles that stand together part towards the side the press is on.
    if (toLeft == toRight)
        m_dragging = x < handleCentre(m_left).x() ? Handle::left : Handle::right;
    else
        m_dragging = toLeft < toRight ? Handle::left : Handle::right;
    dragTo(x);
}

void RangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging != Handle::none)
        dragTo(event->position().x());
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = Handle::none;
}

void RangeSlider::dragTo(double x)
{
    const int value = valueAt(x);
    // The dragged handle stops at the other one instead of pushing it, which keeps left <= right.
    const int left = m_dragging == Handle::left ? std::min(value, m_right) : m_left;
    const int right = m_dragging == Handle::right ? std::max(value, m_left) : m_right;
    // Neighbouring pointer positions can round to the same step; moved() goes out only when a
    // value really changes.
    if (left == m_left && right == m_right)
        return;
    m_left = left;
    m_right = right;
    update();
    emit moved(m_left, m_right);
}
