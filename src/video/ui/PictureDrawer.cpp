#include "video/ui/PictureDrawer.h"

#include "video/ui/NewestPicture.h"

#include <QMetaObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QThread>

#include <mpv/render_gl.h>

#include <algorithm>

namespace {
// Positions of one frame, as the player reports them at different moments.
constexpr Micros kSamePosition{500};
// Frames held back while a kept picture shows are drawn at this size.
constexpr QSize kAsideSize(64, 36);
// Desktop OpenGL's blue-first layout; not every platform header names it.
constexpr GLenum kBgra = 0x80E1;

// When the frame about to be drawn is due on screen (libmpv's clock), if it is a new frame of the
// video and not one drawn again.
std::optional<std::int64_t> dueOfNewFrame(mpv_render_context *render)
{
    mpv_render_frame_info info{};
    if (mpv_render_context_get_info(render, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info}) < 0)
        return std::nullopt;
    const bool fresh
        = (info.flags & MPV_RENDER_FRAME_INFO_PRESENT)
          && !(info.flags & (MPV_RENDER_FRAME_INFO_REDRAW | MPV_RENDER_FRAME_INFO_REPEAT));
    if (!fresh || info.target_time == 0)
        return std::nullopt;
    return info.target_time;
}

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}
} // namespace

PictureDrawer::PictureDrawer(QOpenGLContext &context,
                             QOffscreenSurface &surface,
                             NewestPicture &newest)
    : m_context(context)
    , m_surface(surface)
    , m_newest(newest)
{}

PictureDrawer::~PictureDrawer() = default;

Result<bool> PictureDrawer::start(mpv_handle *player)
{
    // Nothing else draws on this thread: the context stays current here until `finish`.
    if (!m_context.makeCurrent(&m_surface))
        return Result<bool>::failure(QStringLiteral("no OpenGL context for the picture"));
    mpv_opengl_init_params init{procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int error = mpv_render_context_create(&m_render, player, params); error < 0) {
        m_render = nullptr;
        return Result<bool>::failure(QStringLiteral("the picture could not be set up: ")
                                     + QString::fromUtf8(mpv_error_string(error)));
    }
    // Called on a libmpv thread: the drawing is only queued onto this one.
    mpv_render_context_set_update_callback(
        m_render,
        [](void *context) {
            auto *self = static_cast<PictureDrawer *>(context);
            QMetaObject::invokeMethod(self, &PictureDrawer::draw, Qt::QueuedConnection);
        },
        this);
    return true;
}

void PictureDrawer::finish(QThread *next)
{
    if (m_render) {
        mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
        mpv_render_context_free(m_render);
        m_render = nullptr;
    }
    releasePictures();
    m_context.doneCurrent();
    m_context.moveToThread(next);
    moveToThread(next);
}

void PictureDrawer::releasePictures()
{
    m_target.reset();
    m_kept.clear();
    m_aside.reset();
}

void PictureDrawer::setSize(QSize size)
{
    if (size.isEmpty() || size == m_size)
        return;
    m_size = size;
    // Kept pictures have the old size: drawn again, they would be blurred or cut. They go now, so
    // that the memory ceiling holds for the new size.
    m_keeping.clear();
    m_unverified.clear();
    m_keeping.setCapacity(keptCapacity(size));
    m_kept.clear();
    draw();
}

std::size_t PictureDrawer::keptCapacity(QSize size)
{
    const auto bytes = static_cast<std::size_t>(std::max(1, size.width() * size.height())) * 4;
    return kKeptBytes / bytes;
}

std::optional<Micros>
PictureDrawer::neighbour(Micros position, int direction, Micros frame, int reach) const
{
    const auto found = m_keeping.neighbour(position, direction, frame, reach);
    if (found && std::binary_search(m_unverified.begin(), m_unverified.end(), *found))
        return std::nullopt;
    return found;
}

void PictureDrawer::present()
{
    // Read back as the window's own pictures are laid out in memory, so that the view copies it
    // as it is: the window is drawn without OpenGL, and no frame of the video has it compose.
    const bool bgra = !m_context.isOpenGLES();
    const QSize size = m_target->size();
    QImage picture(size, bgra ? QImage::Format_RGB32 : QImage::Format_RGBX8888);
    m_target->bind();
    // libmpv writes the picture's top row first, where the read begins: no flip is needed.
    m_context.functions()->glReadPixels(0,
                                        0,
                                        size.width(),
                                        size.height(),
                                        bgra ? kBgra : GL_RGBA,
                                        GL_UNSIGNED_BYTE,
                                        picture.bits());
    m_target->release();
    showPicture(std::move(picture));
}

bool PictureDrawer::show(Micros position)
{
    const auto slot = m_keeping.slotOf(position, kSamePosition);
    if (!slot || *slot >= m_kept.size() || m_kept[*slot].isNull())
        return false;
    m_holding = true;
    showPicture(m_kept[*slot]);
    return true;
}

void PictureDrawer::letGo()
{
    m_holding = false;
    if (!std::exchange(m_heldBack, false) || !m_render || !m_target)
        return;
    // The player stands on a frame other than the one held: it is drawn again.
    renderInto(*m_target);
    present();
}

void PictureDrawer::letGoOnHeld()
{
    m_holding = false;
    m_heldBack = false;
}

void PictureDrawer::forget()
{
    m_keeping.clear();
    m_unverified.clear();
    // A file opens paused: nothing drawn from now on is a played frame until it plays.
    m_playing = false;
}

void PictureDrawer::keepShown(Micros position)
{
    // A held picture is a kept one already.
    if (m_holding || m_shown.isNull())
        return;
    if (!m_unverified.empty())
        verifyPlayed(position);
    if (const auto slot = m_keeping.keep(position))
        keepShownIn(*slot);
}

QImage PictureDrawer::fingerprint(const QImage &picture)
{
    static constexpr QSize kPrint(128, 72);
    return picture.scaled(kPrint, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

bool PictureDrawer::withinReach(Micros played, Micros position) const
{
    return std::abs((played - position).count()) <= (3 * m_frame).count();
}

bool PictureDrawer::matchPlayed(Micros position)
{
    // The same frame drawn twice at one size gives the same pixels; two frames of a real video
    // differ at least by its noise.
    const auto same = [](const QImage &a, const QImage &b) {
        if (a.size() != b.size() || a.isNull())
            return false;
        for (int y = 0; y < a.height(); ++y) {
            const auto *l = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *r = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                if (std::abs(qRed(l[x]) - qRed(r[x])) > 2
                    || std::abs(qGreen(l[x]) - qGreen(r[x])) > 2
                    || std::abs(qBlue(l[x]) - qBlue(r[x])) > 2)
                    return false;
        }
        return true;
    };
    std::vector<Micros> near;
    for (const Micros at : m_unverified)
        if (withinReach(at, position))
            near.push_back(at);
    if (near.empty() || m_shown.isNull())
        return false;
    std::sort(near.begin(), near.end(), [position](Micros a, Micros b) {
        return std::abs((a - position).count()) < std::abs((b - position).count());
    });
    const QImage shown = fingerprint(m_shown);
    for (const Micros at : near) {
        const auto slot = m_keeping.slotOf(at, kSamePosition);
        if (!slot || *slot >= m_kept.size() || m_kept[*slot].isNull())
            continue;
        if (same(fingerprint(m_kept[*slot]), shown)) {
            m_keeping.shift(m_unverified, position - at);
            m_unverified.clear();
            return true;
        }
    }
    return false;
}

void PictureDrawer::verifyPlayed(Micros position)
{
    if (matchPlayed(position))
        return;
    // Decoded among them and none is the decoder's frame: they cannot be placed.
    const bool decodedAmongThem = std::any_of(m_unverified.begin(),
                                              m_unverified.end(),
                                              [&](Micros at) { return withinReach(at, position); });
    if (!decodedAmongThem)
        return; // decoded far from the frames played: they wait for a step among them
    m_keeping.letGo(m_unverified);
    m_unverified.clear();
}

void PictureDrawer::keepShownIn(std::size_t slot)
{
    if (slot >= m_kept.size())
        m_kept.resize(slot + 1);
    // The picture read back for the view: kept as it is, nothing is copied.
    m_kept[slot] = m_shown;
}

void PictureDrawer::showPicture(QImage picture)
{
    m_shown = std::move(picture);
    m_newest.publish(m_shown);
    emit published();
}

void PictureDrawer::playing(double rate)
{
    m_playing = true;
    m_keeping.playAt(rate);
}

void PictureDrawer::jumped()
{
    m_keeping.breakPlayed();
}

void PictureDrawer::stoppedOn(Micros position, Micros frame)
{
    m_playing = false;
    m_frame = frame;
    // Frames of an earlier stop never matched are not trusted now either.
    m_keeping.letGo(m_unverified);
    m_unverified = m_keeping.placePlayed(position, frame);
    // The player shows the frame it stopped on once the last frame it sent is drawn (a frame it
    // dropped is drawn again at a pause): that picture, when it is one of those played, places
    // them all without decoding anything. Otherwise the next decoded step among them does.
    draw();
    if (!m_unverified.empty())
        matchPlayed(position);
}

QImage PictureDrawer::picture() const
{
    return m_newest.take();
}

void PictureDrawer::renderInto(QOpenGLFramebufferObject &target)
{
    const QSize size = target.size();
    mpv_opengl_fbo fbo{static_cast<int>(target.handle()), size.width(), size.height(), 0};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_render, params);
}

void PictureDrawer::draw()
{
    if (!m_render)
        return;
    const bool newFrame = mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME;
    const bool resized = m_target && m_target->size() != m_size;
    if (!newFrame && !resized && m_target)
        return;
    if (!m_target || resized)
        m_target = std::make_unique<QOpenGLFramebufferObject>(m_size);
    // While a kept picture is held, the player's frames on its way to it are drawn aside, not
    // shown: the player waits for each frame to be drawn before it goes on.
    const bool holdBack = m_holding && newFrame;
    // Frames held back are never shown: they are drawn small, so that a step over kept pictures
    // does not wait for a whole frame's drawing on its way.
    if (holdBack && !m_aside)
        m_aside = std::make_unique<QOpenGLFramebufferObject>(kAsideSize);
    const std::optional<std::int64_t> playedDue
        = m_playing && newFrame && !holdBack ? dueOfNewFrame(m_render) : std::nullopt;
    renderInto(holdBack ? *m_aside : *m_target);
    m_heldBack = m_heldBack || holdBack;
    if (holdBack)
        return;
    present();
    if (playedDue)
        if (const auto slot = m_keeping.keepPlayed(*playedDue))
            keepShownIn(*slot);
}
