#pragma once

#include <QOpenGLWidget>

struct mpv_handle;
struct mpv_render_context;

// Shows a libmpv player's picture, scaled to fit, centred on black. The render context lives
// with this widget and must be released before the player is destroyed.
class VideoView : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit VideoView(QWidget *parent = nullptr);
    ~VideoView() override;

    // The picture of this player appears once the widget's OpenGL context exists.
    void attach(mpv_handle *player);
    bool hasRenderContext() const { return m_context != nullptr; }
    // Frees the render context; safe to call more than once.
    void release();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void createRenderContext();

    mpv_handle *m_player = nullptr;
    mpv_render_context *m_context = nullptr;
    bool m_initialized = false;
};
