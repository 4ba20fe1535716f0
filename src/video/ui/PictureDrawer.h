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
class NewestPicture;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QThread;

// The drawing half of a picture renderer: it lives on a thread of its own, with an OpenGL context
// current there for good, and every call reaches it through that thread's queue (see
// PictureRenderer). It draws the player's frames, reads each one back into a picture for the view,
// and keeps frames drawn a moment ago as pictures of their own.
//
// Frames drawn while playing and those the player says it stands on (after a step or a seek) are
// kept a while, at the size they were drawn: those of the last few seconds (within a memory
// ceiling) come back at once.
class PictureDrawer : public QObject, public ShownFrames
{
    Q_OBJECT
public:
    // How much memory kept pictures may take.
    static constexpr std::size_t kKeptBytes = 256u << 20;

    PictureDrawer(QOpenGLContext &context, QOffscreenSurface &surface, NewestPicture &newest);
    ~PictureDrawer() override;

    // Sets up the player's picture; the player draws from now on.
    Result<bool> start(mpv_handle *player);
    // Lets go of the player and of every picture, and hands this object and its context over to
    // `next`, where they are destroyed.
    void finish(QThread *next);

    void setSize(QSize size);
    void setKeptSpan(Micros span) { m_keeping.setSpan(span); }
    // The picture shown now.
    QImage picture() const;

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
    bool awaitMatch() const override { return !m_unverified.empty(); }

signals:
    // A new picture is the newest.
    void published();

private:
    void draw();
    // The player's current frame into `target`.
    void renderInto(QOpenGLFramebufferObject &target);
    // The target is complete: it is read back and shown.
    void present();
    // `picture` is the one on screen from now on; the view is told.
    void showPicture(QImage picture);
    // Keeps the picture on screen in `slot`.
    void keepShownIn(std::size_t slot);
    // A small copy of a picture, to tell two frames apart.
    static QImage fingerprint(const QImage &picture);
    // The player's frame at `position` is on screen: when one of the frames placed after play is
    // the same picture, they are all moved to where it says they belong.
    bool matchPlayed(Micros position);
    // A frame placed after play near enough to the frame at `position` to be compared with it: a
    // frame dropped while playing, or a pause that named one, moves them a frame or two.
    bool withinReach(Micros played, Micros position) const;
    // The decoded frame at `position` is on screen: the frames placed after play are matched
    // against it, or let go when it lies among them and none of them is it.
    void verifyPlayed(Micros position);
    void releasePictures();

    static std::size_t keptCapacity(QSize size);

    QOpenGLContext &m_context;
    QOffscreenSurface &m_surface;
    NewestPicture &m_newest;
    mpv_render_context *m_render = nullptr;
    QSize m_size{640, 360};
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
    FrameKeeping m_keeping{ReviewOptions::kDefaultKeptSpan, keptCapacity(m_size)};
    // Kept frames are the pictures read back for the view, shared with it.
    std::vector<QImage> m_kept;
    // The picture on screen: the player's last frame, or a kept one while held.
    QImage m_shown;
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
    // Frames held back are drawn here.
    std::unique_ptr<QOpenGLFramebufferObject> m_aside;
};
