#pragma once

#include "app/Result.h"
#include "video/FrameKeeping.h"
#include "video/ReviewOptions.h"
#include "video/ShownFrames.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>
#include <vector>

struct mpv_handle;
struct mpv_render_context;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

// Draws a libmpv player's frames into a texture with an OpenGL context of its own, so the player
// has a picture to go to whether or not any view is on screen: libmpv refuses to load a file
// without one and stalls playback while nobody draws its frames. Views show the texture; it is
// shared with them through the application's shared contexts (see prepareApplication).
//
// Frames drawn while playing and those the player says it stands on (after a step or a seek) are
// also kept a while, at the size they were drawn: those of the last few seconds (within a memory
// ceiling) come back at once.
class PictureRenderer : public QObject, public ShownFrames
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
    // The picture on screen now, read back (for checks and screenshots).
    QImage picture();

    std::optional<Micros>
    neighbour(Micros position, int direction, Micros frame, int reach = 1) const override;
    bool show(Micros position) override;
    void letGo() override;
    void keepShown(Micros position) override;
    void forget() override;
    void playing(double rate) override;
    void jumped() override;
    void stoppedOn(Micros position, Micros frame) override;
    bool awaitMatch() const override { return !m_unverified.empty(); }

    // How much memory kept pictures may take.
    static constexpr std::size_t kKeptBytes = 256u << 20;
    // How long around the frame drawn last frames are kept.
    void setKeptSpan(Micros span) { m_keeping.setSpan(span); }

signals:
    void frameReady();

private:
    PictureRenderer() = default;
    void draw();
    // The player's current frame into `target`; the context must be current.
    void renderInto(QOpenGLFramebufferObject &target);
    // The target is complete: the context is let go of and the views told.
    void present();
    // Copies the picture on screen into `slot`; the context must be current.
    void keepTargetIn(std::size_t slot);
    // A small copy of a picture, to tell two frames apart; the context must be current.
    QImage fingerprint(QOpenGLFramebufferObject &source);
    // The player's frame at `position` is on screen: when one of the frames placed after play is
    // the same picture, they are all moved to where it says they belong. The context must be
    // current.
    bool matchPlayed(Micros position);
    // A frame placed after play near enough to the frame at `position` to be compared with it: a
    // frame dropped while playing, or a pause that named one, moves them a frame or two.
    bool withinReach(Micros played, Micros position) const;
    // The decoded frame at `position` is on screen: the frames placed after play are matched
    // against it, or let go when it lies among them and none of them is it.
    void verifyPlayed(Micros position);

    static std::size_t keptCapacity(QSize size);

    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
    mpv_render_context *m_render = nullptr;
    QSize m_size{640, 360};
    FrameKeeping m_keeping{ReviewOptions::kDefaultKeptSpan, keptCapacity(m_size)};
    std::vector<std::unique_ptr<QOpenGLFramebufferObject>> m_kept;
    // A kept picture is on screen while the player catches up; and frames of the player were held
    // back meanwhile.
    bool m_holding = false;
    bool m_heldBack = false;
    // The player plays: the frames it draws are kept by when they were due.
    bool m_playing = false;
    // Frames drawn while playing, placed by their due times but not yet matched with a frame the
    // decoder gave for a known position. The player's time at a pause can name a frame it
    // dropped, which would put every one of them a frame off: until matched they are not shown.
    std::vector<Micros> m_unverified;
    Micros m_frame{0};
    std::unique_ptr<QOpenGLFramebufferObject> m_print;
    // Frames held back are drawn here.
    std::unique_ptr<QOpenGLFramebufferObject> m_aside;
};
