#include "video/ui/VideoView.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <mpv/render_gl.h>

namespace {
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}
} // namespace

VideoView::VideoView(QWidget *parent)
    : QOpenGLWidget(parent)
{
    setObjectName(QStringLiteral("video-view"));
    setMinimumHeight(120);
}

VideoView::~VideoView()
{
    release();
}

void VideoView::attach(mpv_handle *player)
{
    m_player = player;
    if (m_initialized && !m_context)
        createRenderContext();
}

void VideoView::initializeGL()
{
    m_initialized = true;
    if (m_player && !m_context)
        createRenderContext();
}

void VideoView::createRenderContext()
{
    makeCurrent();
    mpv_opengl_init_params init{procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_context, m_player, params) < 0) {
        m_context = nullptr;
        doneCurrent();
        return;
    }
    // Called on a libmpv thread: only schedule a repaint here.
    mpv_render_context_set_update_callback(
        m_context,
        [](void *view) {
            QMetaObject::invokeMethod(static_cast<VideoView *>(view),
                                      qOverload<>(&QWidget::update),
                                      Qt::QueuedConnection);
        },
        this);
    doneCurrent();
}

void VideoView::paintGL()
{
    if (!m_context) {
        QOpenGLContext::currentContext()->functions()->glClearColor(0, 0, 0, 1);
        QOpenGLContext::currentContext()->functions()->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * ratio),
                       static_cast<int>(height() * ratio),
                       0};
    int flip = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
}

void VideoView::release()
{
    if (!m_context) {
        m_player = nullptr;
        return;
    }
    makeCurrent();
    mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
    mpv_render_context_free(m_context);
    m_context = nullptr;
    doneCurrent();
    m_player = nullptr;
}
