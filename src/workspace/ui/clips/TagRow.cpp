/*
 * Paints one button as a row whose background fades between dark and lit, and reports left clicks
 * with the button's id. The row keeps its own copy of the button and never changes its running
 * state on a click: that comes only through setRunning, which starts the fade that drives the
 * repaints.
 */
#include "workspace/ui/clips/TagRow.h"

#include "board/Board.h"

#include "app/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>

TagRow::TagRow(const ButtonDef &button, QWidget *parent)
    : QWidget(parent)
    , m_button(button)
{
    setObjectName(QStringLiteral("tag-row-") + button.id);
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    m_fade.setDuration(200);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_lit = value.toDouble();
        update();
    });
}

void TagRow::setRunning(bool running)
{
    // Only a category button lights up; any other kind stays dark even when it is reported as
    // running.
    const bool lit = running && m_button.kind == ButtonKind::category;
    // Callers refresh often, and an unchanged state must not restart the fade.
    if (lit == m_running)
        return;
    m_running = lit;
    m_fade.stop();
    // Starting from the present value avoids a jump: a row turned off at 0.6 fades from 0.6 to 0.
    m_fade.setStartValue(m_lit);
    m_fade.setEndValue(lit ? 1.0 : 0.0);
    m_fade.start();
}

void TagRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor dark = Theme::row;
    const QColor lit = Theme::rowLit;
    const QColor background
        = QColor::fromRgbF(dark.redF() + (lit.redF() - dark.redF()) * m_lit,
                           dark.greenF() + (lit.greenF() - dark.greenF()) * m_lit,
                           dark.blueF() + (lit.blueF() - dark.blueF()) * m_lit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(rect(), 4, 4);

    const QRectF swatch(6, (height() - 15) / 2.0, 36, 15);
    painter.setBrush(Theme::fromArgb(m_button.color));
    painter.drawRoundedRect(swatch, 3, 3);
    if (m_button.kind == ButtonKind::category && m_button.mode == CaptureMode::manual) {
        const QRectF box(swatch.left() + 2, swatch.top() + 2.5, 18, 10);
        painter.setBrush(QColor(0x11, 0x11, 0x11));
        painter.drawRoundedRect(box, 5, 5);
        painter.setBrush(m_running ? Theme::accent : QColor(Qt::white));
        // The switch spans x 8 to 26, so its knob sits at 13 when off and at 21 when on. It
        // follows the state at once, without the fade.
        const double x = m_running ? box.right() - 5 : box.left() + 5;
        painter.drawEllipse(QPointF(x, box.center().y()), 3, 3);
    }

    QString name = displayName(m_button);
    if (m_button.key)
        name += QStringLiteral(" [") + keyLabel(*m_button.key).toLower() + QLatin1Char(']');
    painter.setFont(Theme::uiFont(9.5, true));
    painter.setPen(Qt::white);
    // Starts 8 pixels after the swatch, which ends at 42, and leaves 6 free on the right.
    const QRect textRect(50, 0, width() - 56, height());
    painter.drawText(textRect,
                     Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, textRect.width()));
}

void TagRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(m_button.id);
}
