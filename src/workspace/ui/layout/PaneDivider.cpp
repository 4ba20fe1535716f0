/*
 * Draws the line between two panes and reports drags and double-clicks on it as signals, without
 * resizing anything itself. A drag sends dragStarted, then dragged with each step's movement, then
 * dragFinished, which also comes if the divider is hidden midway. The hover and drag flags
 * together decide how the line looks and whether the tooltip may show.
 */
#include "workspace/ui/layout/PaneDivider.h"

#include "app/Settings.h"
#include "app/ui/Theme.h"
#include "workspace/layout/PaneTexts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kTooltipMs = 900;
}

PaneDivider::PaneDivider(Qt::Orientation orientation, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_settings(settings)
{
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    m_tooltip.setSingleShot(true);
    m_tooltip.setInterval(kTooltipMs);
    connect(&m_tooltip, &QTimer::timeout, this, [this] {
        if (m_hovered && !m_dragging)
            QToolTip::showText(
                QCursor::pos(), PaneTexts::dividerTooltip.in(m_settings.locale()), this);
    });
}

// Global coordinates are needed because the divider moves as the panes resize, which would shift
// its local coordinates under a still pointer.
double PaneDivider::along(const QPointF &globalPosition) const
{
    return m_orientation == Qt::Vertical ? globalPosition.x() : globalPosition.y();
}

void PaneDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::window);
    const bool lit = m_hovered || m_dragging;
    // In a divider 7 pixels wide the lit line starts at (7 - 3) / 2 = 2 and the plain one at 3, so
    // both are centred.
    const int thickness = lit ? 3 : 1;
    const QColor colour = lit ? Theme::accent : QColor(0x2C, 0x2C, 0x33);
    if (m_orientation == Qt::Vertical)
        painter.fillRect(QRect((width() - thickness) / 2, 0, thickness, height()), colour);
    else
        painter.fillRect(QRect(0, (height() - thickness) / 2, width(), thickness), colour);
}

void PaneDivider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_last = along(event->globalPosition());
    m_tooltip.stop();
    QToolTip::hideText();
    emit dragStarted();
    update();
}

void PaneDivider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const double now = along(event->globalPosition());
    // Each step is relative to the one before: moving from 500 to 512 and then 509 reports 12 and
    // -3.
    const double movement = now - m_last;
    m_last = now;
    if (movement != 0)
        emit dragged(movement);
}

void PaneDivider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    emit dragFinished();
    update();
}

void PaneDivider::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this in place of the second press, so no new drag starts and the second release is
    // ignored. The first click has already sent dragStarted and dragFinished.
    if (event->button() == Qt::LeftButton)
        emit resetRequested();
}

void PaneDivider::enterEvent(QEnterEvent *)
{
    setHovered(true);
}

void PaneDivider::leaveEvent(QEvent *)
{
    setHovered(false);
}

void PaneDivider::hideEvent(QHideEvent *)
{
    // A drag that hid its own pane ends here: the release goes nowhere.
    if (m_dragging) {
        // The flag is cleared before the signal, so a late release cannot finish the drag twice.
        m_dragging = false;
        emit dragFinished();
    }
    setHovered(false);
}

void PaneDivider::setHovered(bool hovered)
{
    // Repeated calls must not restart the tooltip's wait.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    if (hovered) {
        m_tooltip.start();
    } else {
        m_tooltip.stop();
    }
    update();
}
