#pragma once

#include "app/Result.h"
#include "video/ShownFrames.h"
#include "video/ui/NewestPicture.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThread>

#include <memory>
#include <type_traits>

struct mpv_handle;
class PictureDrawer;
class QOffscreenSurface;
class QOpenGLContext;

// Draws a libmpv player's frames with an OpenGL context of its own, on a thread of its own, so the
// player has a picture to go to whether or not any view is on screen (libmpv refuses to load a
// file without one and stalls playback while nobody draws its frames), and so that drawing a large
// frame, slow with a software renderer, never holds up the window's keys and paints. Each frame is
// read back into a picture that a view paints like any other: the window itself never composes
// with OpenGL, which on a software renderer cost it more than the keys could wait.
//
// Everything is called on the window's thread. Calls that answer wait for the drawing thread to
// come to them; the others are queued there in the order they were made.
class PictureRenderer : public QObject, public ShownFrames
{
    Q_OBJECT
public:
    static Result<std::unique_ptr<PictureRenderer>> create(mpv_handle *player);
    ~PictureRenderer() override;

    // Frames are drawn at this size in device pixels (what a view shows); a hidden view keeps the
    // last size.
    void setSize(QSize size);
    // The newest frame, or a null picture before the first one.
    QImage newestPicture() const { return m_newest.take(); }
    // The picture on screen once every call made before has been done (for checks).
    QImage picture();
    // How long around the frame drawn last frames are kept.
    void setKeptSpan(Micros span);

    std::optional<Micros>
    neighbour(Micros position, int direction, Micros frame, int reach = 1) const override;
    bool show(Micros position) override;
    void letGo() override;
    void letGoOnHeld() override;
    void keepShown(Micros position) override;
    void forget() override;
    void playing(double rate) override;
    void jumped() override;
    void stoppedOn(Micros position, Micros frame) override;
    bool awaitMatch() const override;

signals:
    void frameReady();

private:
    PictureRenderer();
    // Runs `work` on the drawing thread and waits for its answer.
    template<class Work>
    auto answered(Work work) const -> std::invoke_result_t<Work, PictureDrawer &>;
    // Queues `work` on the drawing thread.
    template<class Work>
    void queued(Work work);

    NewestPicture m_newest;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<PictureDrawer> m_drawer;
    QThread m_thread;
};
