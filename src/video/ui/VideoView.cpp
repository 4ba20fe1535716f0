/*
 * Paints the newest picture of a PictureRenderer, which exists only between attach() and
 * release(). The renderer's frameReady merely schedules a repaint; paintEvent() then fetches
 * whatever picture is newest, so several frames arriving between two paints cost one paint.
 * Resizes travel the other way, as a new drawing size in device pixels.
 */
#include "video/ui/VideoView.h"

#include "video/ui/PictureRenderer.h"

#include <QPainter>
#include <QResizeEvent>

VideoView::VideoView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("video-view"));
    setMinimumHeight(120);
    // Every pixel is painted each time, the black around the picture included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoView::~VideoView()
{
    release();
}

bool VideoView::attach(mpv_handle *player, QString *error)
{
    // The old player is let go even if the new one then fails, which leaves the view black.
    release();
    auto renderer = PictureRenderer::create(player);
    if (!renderer) {
        if (error)
            *error = renderer.error();
        return false;
    }
    m_renderer = std::move(renderer).value();
    // A view with no area yet sends nothing, and the drawer keeps its starting size of 640 by 360.
    if (const QSize size = pixelSize(); !size.isEmpty())
        m_renderer->setSize(size);
    connect(m_renderer.get(), &PictureRenderer::frameReady, this, qOverload<>(&QWidget::update));
    update();
    return true;
}

void VideoView::release()
{
    if (!m_renderer)
        return;
    m_renderer.reset();
    update();
}

QSize VideoView::pixelSize() const
{
    // A view of 640 by 360 at a ratio of 1.5 gives 960 by 540.
    return size() * devicePixelRatioF();
}

void VideoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_renderer)
        m_renderer->setSize(pixelSize());
}

void VideoView::setPictureShown(bool shown)
{
    if (shown == m_pictureShown)
        return;
    m_pictureShown = shown;
    update();
}

void VideoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage picture = m_renderer && m_pictureShown ? m_renderer->newestPicture() : QImage();
    if (picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The renderer draws at the view's size, black bars included; while a new size is drawn the
    // last picture stretches.
    painter.drawImage(rect(), picture);
}
