/*
 * Draws a narrow bar in place of a hidden pane and emits showRequested when the user clicks it or
 * drags it. The direction given at construction decides the bar's shape, its chevron and the drag
 * that PaneBarGesture accepts. Mouse events are passed on to that gesture, whose answers decide
 * when the signal goes out. Hovering changes the colours and, on upright bars, starts the timer
 * for the tooltip.
 */
#include "workspace/ui/layout/HiddenPaneBar.h"

#include "app/Settings.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"
#include "workspace/layout/PaneTexts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kSideTooltipMs = 600;

QString chevron(ShowDirection direction)
{
    switch (direction) {
    case ShowDirection::down:
        return Icons::chevronDown();
    case ShowDirection::up:
        return Icons::chevronUp();
    case ShowDirection::right:
        return Icons::chevronRight();
    case ShowDirection::left:
        return Icons::chevronLeft();
    }
    return {};
}
} // namespace

HiddenPaneBar::HiddenPaneBar(Tr text, ShowDirection direction, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_direction(direction)
    , m_settings(settings)
    , m_gesture(direction)
{
    // Only the short side is fixed; the surrounding layout sets the long one.
    if (upright())
        setFixedWidth(kSideWidth);
    else
        setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    // The text is looked up again at each paint, so a repaint is enough to change the language.
    connect(&m_settings, &Settings::localeChanged, this, qOverload<>(&QWidget::update));
    m_tooltip.setSingleShot(true);
    m_tooltip.setInterval(kSideTooltipMs);
    connect(&m_tooltip, &QTimer::timeout, this, [this] {
        if (m_hovered)
            QToolTip::showText(QCursor::pos(),
                               fillPlaceholders(PaneTexts::sideHidden.in(m_settings.locale()),
                                                {{"pane", this->text()}}),
                               this);
    });
}

bool HiddenPaneBar::upright() const
{
    return m_direction == ShowDirection::left || m_direction == ShowDirection::right;
}

QString HiddenPaneBar::text() const
{
    return m_text.in(m_settings.locale());
}

void HiddenPaneBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_hovered ? Theme::rowLit : Theme::panel);
    painter.setPen(QColor(0x2C, 0x2C, 0x33));
    if (upright()) {
        painter.drawLine(rect().topLeft(), rect().bottomLeft());
        painter.drawLine(rect().topRight(), rect().bottomRight());
    } else {
        painter.drawLine(rect().topLeft(), rect().topRight());
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    }
    painter.setPen(m_hovered ? Theme::text : Theme::secondaryText);
    painter.setFont(Icons::font(16));
    if (upright()) {
        // The chevron is drawn before the painter is turned, so it stays unrotated, between 8 and
        // 28 pixels from the top.
        painter.drawText(QRect(0, 8, width(), 20), Qt::AlignCenter, chevron(m_direction));
        // The name reads from bottom to top along the bar, as on a book's spine.
        painter.translate(0, height());
        // After the move to the bottom left corner and this turn, x runs up the bar and y runs
        // across it.
        painter.rotate(-90);
        painter.setFont(Theme::uiFont(9, true));
        // The rectangle runs from 10 pixels above the bottom to 30 below the top, clear of the
        // chevron. Right alignment puts the name at the upper end.
        painter.drawText(
            QRect(10, 0, height() - 40, width()), Qt::AlignRight | Qt::AlignVCenter, text());
        return;
    }
    const QRect chevronRect(10, 0, 20, height());
    painter.drawText(chevronRect, Qt::AlignCenter, chevron(m_direction));
    painter.setFont(Theme::uiFont(9));
    // QRect::right() is 10 + 20 - 1 = 29, so the text starts at 35. A bar 300 wide leaves 300 - 35
    // - 10 = 255 pixels before the name is cut short.
    const QRect textRect = rect().adjusted(chevronRect.right() + 6, 0, -10, 0);
    painter.drawText(textRect,
                     Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void HiddenPaneBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_gesture.press(event->position());
}

void HiddenPaneBar::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking is off by default, so moves arrive only while a button is held.
    if (m_gesture.move(event->position()))
        emit showRequested();
}

void HiddenPaneBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_gesture.release())
        emit showRequested();
}

void HiddenPaneBar::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    // Upright bars alone get the tooltip.
    if (upright())
        m_tooltip.start();
    update();
}

void HiddenPaneBar::leaveEvent(QEvent *)
{
    m_hovered = false;
    m_tooltip.stop();
    update();
}
