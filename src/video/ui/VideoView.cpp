#include "video/ui/VideoView.h"

#include "video/ui/PictureRenderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTextureBlitter>
#include <QResizeEvent>

VideoView::VideoView(QWidget *parent)
    : QOpenGLWidget(parent)
{
    setObjectName(QStringLiteral("video-view"));
    setMinimumHeight(120);
}

VideoView::~VideoView()
{
    release();
    if (m_blitter) {
        makeCurrent();
        m_blitter->destroy();
        doneCurrent();
    }
}

bool VideoView::attach(mpv_handle *player, QString *error)
{
    release();
    auto renderer = PictureRenderer::create(player);
    if (!renderer) {
        if (error)
            *error = renderer.error();
        return false;
    }
    m_renderer = std::move(renderer).value();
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
    return size() * devicePixelRatioF();
}

void VideoView::resizeEvent(QResizeEvent *event)
{
    QOpenGLWidget::resizeEvent(event);
    if (m_renderer)
        m_renderer->setSize(pixelSize());
}

void VideoView::initializeGL()
{
    m_blitter = std::make_unique<QOpenGLTextureBlitter>();
    m_blitter->create();
}

void VideoView::setPictureShown(bool shown)
{
    if (shown == m_pictureShown)
        return;
    m_pictureShown = shown;
    update();
}

void VideoView::paintGL()
{
    QOpenGLFunctions *gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    const unsigned texture = m_renderer && m_pictureShown ? m_renderer->texture() : 0;
    if (!texture || !m_blitter || !m_blitter->isCreated())
        return;
    // The renderer draws at the view's size; while a new size is drawn the last frame stretches.
    // libmpv writes the picture's top row first, at the texture's origin.
    m_blitter->bind();
    m_blitter->blit(texture, QMatrix4x4(), QOpenGLTextureBlitter::OriginTopLeft);
    m_blitter->release();
}
