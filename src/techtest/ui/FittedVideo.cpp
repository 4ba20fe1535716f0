/*
 * Letterboxes the child view: each resize recomputes the largest centred 16:9 rectangle, and the
 * black widget shows around it.
 */
#include "techtest/ui/FittedVideo.h"

#include "video/ui/VideoView.h"

FittedVideo::FittedVideo(QWidget *parent)
    : QWidget(parent)
    , m_view(new VideoView(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: black;"));
}

void FittedVideo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A 1000x900 widget gives 1000x562, with 169 pixels above.
    const QSize fitted = QSize(16, 9).scaled(size(), Qt::KeepAspectRatio);
    m_view->setGeometry(
        QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
}
