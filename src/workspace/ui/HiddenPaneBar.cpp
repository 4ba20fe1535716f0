/*
 * Paints a slim bar for a hidden pane and turns mouse input into showRequested. Press, move and
 * release go to the gesture object, and the signal is sent when a move or a release completes the
 * gesture. The bar does not show the pane or hide itself; that is up to whoever receives the
 * signal. Hovering only switches the colours.
 */
#include "workspace/ui/HiddenPaneBar.h"

#include "app/Settings.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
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
    // Reached only by a value outside the four directions. With no default case, a compiler can
    // warn when a new direction is not handled.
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
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    // The text is looked up at each paint, so a repaint is enough to change the language.
    // qOverload<> picks the update() without arguments.
    connect(&m_settings, &Settings::localeChanged, this, qOverload<>(&QWidget::update));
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
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());

    painter.setPen(m_hovered ? Theme::text : Theme::secondaryText);
    painter.setFont(Icons::font(16));
    const QRect chevronRect(10, 0, 20, height());
    painter.drawText(chevronRect, Qt::AlignCenter, chevron(m_direction));
    // Set before the text is shortened, because fontMetrics measures with the painter's current
    // font.
    painter.setFont(Theme::uiFont(9));
    // The chevron box covers x 10 to 29, so the text starts at 35; in a bar 300 wide it has 300 -
    // 35 - 10 = 255 pixels before it is cut with an ellipsis.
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
    // Qt sends moves only while a button is held unless mouse tracking is on, so plain hovering
    // does not get here.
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
    update();
}

void HiddenPaneBar::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}
