/*
 * Dims its whole area and paints a turning ring with three centred lines of text over it. The file
 * name is the only switch: setFileName() shows the widget and starts the timer, or hides it and
 * stops the timer. Each tick moves the angle and requests a repaint, and paintEvent() reads angle,
 * name and language afresh, so a language change needs no more than an update().
 */
#include "workspace/ui/transport/OpeningOverlay.h"

#include "app/Settings.h"
#include "app/ui/Theme.h"
#include "workspace/transport/VideoTexts.h"

#include <QPainter>

OpeningOverlay::OpeningOverlay(Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("opening-overlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    m_spin.setInterval(16);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        // 8 degrees per 16 ms tick makes a full turn in 45 ticks, about 0.7 s; the modulo wraps
        // 352 + 8 back to 0.
        m_angle = (m_angle + 8) % 360;
        update();
    });
    connect(&m_settings, &Settings::localeChanged, this, qOverload<>(&QWidget::update));
    hide();
}

void OpeningOverlay::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    setVisible(!fileName.isEmpty());
    if (fileName.isEmpty()) {
        m_spin.stop();
        return;
    }
    raise();
    m_spin.start();
    update();
}

void OpeningOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 204));
    const Language language = m_settings.locale();
    const QPoint centre = rect().center();
    const QRectF ring(centre.x() - 19, centre.y() - 70, 38, 38);
    painter.setPen(QPen(Theme::accent, 3, Qt::SolidLine, Qt::RoundCap));
    // drawArc() counts in sixteenths of a degree and anticlockwise, so the negated start turns the
    // three-quarter ring clockwise as the angle grows.
    painter.drawArc(ring, -m_angle * 16, 270 * 16);

    const int width = std::min(420, this->width() - 40);
    painter.setPen(Qt::white);
    painter.setFont(Theme::uiFont(11, true));
    painter.drawText(QRect(centre.x() - width / 2, centre.y() - 22, width, 24),
                     Qt::AlignCenter,
                     VideoTexts::openingVideo.in(language));
    painter.setPen(Theme::secondaryText);
    painter.setFont(Theme::uiFont(9.5));
    const QRect nameRect(centre.x() - width / 2, centre.y() + 4, width, 36);
    QString name = m_fileName;
    const QFontMetrics metrics = painter.fontMetrics();
    // A name that wraps beyond the 36 px box is shortened to a little under two lines' width, 820
    // px for a width of 420. Cutting in the middle keeps the start of the name and its extension.
    if (metrics.boundingRect(nameRect, Qt::TextWrapAnywhere, name).height() > nameRect.height())
        name = metrics.elidedText(name, Qt::ElideMiddle, width * 2 - 20);
    painter.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, name);
    painter.setFont(Theme::uiFont(8.5));
    painter.drawText(QRect(centre.x() - width / 2, centre.y() + 44, width, 20),
                     Qt::AlignCenter,
                     VideoTexts::bigFiles.in(language));
}
