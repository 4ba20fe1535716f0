#pragma once

#include "app/Result.h"

#include <QObject>
#include <QSize>

#include <memory>

struct mpv_handle;
struct mpv_render_context;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

// Draws a libmpv player's frames into a texture with an OpenGL context of its own, so the player
// has a picture to go to whether or not any view is on screen: libmpv refuses to load a file
// without one and stalls playback while nobody draws its frames. Views show the texture; it is
// shared with them through the application's shared contexts (see prepareApplication).
class PictureRenderer : public QObject
{
    Q_OBJECT
public:
    // Must run before the application object is made.
    static void prepareApplication();
    static Result<std::unique_ptr<PictureRenderer>> create(mpv_handle *player);
    ~PictureRenderer() override;

    // Frames are drawn at this size in device pixels (what a view shows); a hidden view keeps the
    // last size.
    void setSize(QSize size);
    // The texture holding the last frame, or 0 before the first one.
    unsigned texture() const;

signals:
    void frameReady();

private:
    PictureRenderer() = default;
    void draw();

    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
    mpv_render_context *m_render = nullptr;
    QSize m_size{640, 360};
};
