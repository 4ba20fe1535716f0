/*
 * Runs a PictureDrawer on its own thread and forwards the ShownFrames calls to it through that
 * thread's event queue. create() builds context, surface and drawer on the calling thread, then
 * moves context and drawer over. From there a call either blocks for its answer in answered() or
 * returns at once from queued(); both use the same queue, so an answer reflects the calls queued
 * before it. Finished pictures bypass the queue: the drawer holds a reference to m_newest, which
 * newestPicture() reads directly.
 */
#include "video/ui/PictureRenderer.h"

#include "video/ui/PictureDrawer.h"

#include <QMetaObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>

PictureRenderer::PictureRenderer() = default;

Result<std::unique_ptr<PictureRenderer>> PictureRenderer::create(mpv_handle *player)
{
    using Failure = Result<std::unique_ptr<PictureRenderer>>;
    std::unique_ptr<PictureRenderer> renderer(new PictureRenderer);
    renderer->m_context = std::make_unique<QOpenGLContext>();
    if (!renderer->m_context->create())
        return Failure::failure(QStringLiteral("no OpenGL context for the picture"));
    // A surface is made on the window's thread, where the platform may need a hidden window.
    renderer->m_surface = std::make_unique<QOffscreenSurface>();
    renderer->m_surface->setFormat(renderer->m_context->format());
    renderer->m_surface->create();
    renderer->m_drawer = std::make_unique<PictureDrawer>(
        *renderer->m_context, *renderer->m_surface, renderer->m_newest);
    renderer->m_thread.setObjectName(QStringLiteral("picture"));
    // Qt lets an object be moved only from the thread it lives in, so both moves happen here. The
    // surface stays behind.
    renderer->m_context->moveToThread(&renderer->m_thread);
    renderer->m_drawer->moveToThread(&renderer->m_thread);
    // Queued, so frameReady is emitted on the renderer's own thread, where widgets may be touched.
    connect(renderer->m_drawer.get(),
            &PictureDrawer::published,
            renderer.get(),
            &PictureRenderer::frameReady,
            Qt::QueuedConnection);
    renderer->m_thread.start();
    // Waits until the new thread's event loop has run start(). On failure the return destroys the
    // renderer, and its destructor then finds the thread running and shuts it down.
    const auto started
        = renderer->answered([player](PictureDrawer &drawer) { return drawer.start(player); });
    if (!started)
        return Failure::failure(started.error());
    return renderer;
}

PictureRenderer::~PictureRenderer()
{
    // When create() gave up before starting the thread, no event loop exists and a blocking call
    // would never return.
    if (m_thread.isRunning()) {
        QThread *here = thread();
        // Must complete before quit(), while the loop still takes calls. It brings drawer and
        // context back to this thread, so they can be destroyed below.
        answered([here](PictureDrawer &drawer) { drawer.finish(here); });
        m_thread.quit();
        m_thread.wait();
    }
    // The drawer holds references to the context and the surface, so it goes first.
    m_drawer.reset();
    m_context.reset();
    m_surface.reset();
}

// Capturing `work` and `answer` by reference works only because the caller's stack frame waits
// here. Calling this from the drawing thread would deadlock.
template<class Work>
auto PictureRenderer::answered(Work work) const -> std::invoke_result_t<Work, PictureDrawer &>
{
    using Answer = std::invoke_result_t<Work, PictureDrawer &>;
    PictureDrawer *drawer = m_drawer.get();
    if constexpr (std::is_void_v<Answer>) {
        QMetaObject::invokeMethod(
            drawer, [drawer, &work] { work(*drawer); }, Qt::BlockingQueuedConnection);
    } else {
        Answer answer{};
        QMetaObject::invokeMethod(
            drawer,
            [drawer, &work, &answer] { answer = work(*drawer); },
            Qt::BlockingQueuedConnection);
        return answer;
    }
}

// The caller may have returned before `work` runs, so it is copied into the queued call, and the
// callers below capture their arguments by value.
template<class Work>
void PictureRenderer::queued(Work work)
{
    PictureDrawer *drawer = m_drawer.get();
    QMetaObject::invokeMethod(
        drawer, [drawer, work] { work(*drawer); }, Qt::QueuedConnection);
}

void PictureRenderer::setSize(QSize size)
{
    queued([size](PictureDrawer &drawer) { drawer.setSize(size); });
}

QImage PictureRenderer::picture()
{
    return answered([](PictureDrawer &drawer) { return drawer.picture(); });
}

void PictureRenderer::setKeptSpan(Micros span)
{
    queued([span](PictureDrawer &drawer) { drawer.setKeptSpan(span); });
}

std::optional<Micros>
PictureRenderer::neighbour(Micros position, int direction, Micros frame, int reach) const
{
    return answered(
        [=](PictureDrawer &drawer) { return drawer.neighbour(position, direction, frame, reach); });
}

bool PictureRenderer::show(Micros position)
{
    return answered([position](PictureDrawer &drawer) { return drawer.show(position); });
}

bool PictureRenderer::awaitMatch() const
{
    return answered([](PictureDrawer &drawer) { return drawer.awaitMatch(); });
}

void PictureRenderer::letGo()
{
    queued([](PictureDrawer &drawer) { drawer.letGo(); });
}

void PictureRenderer::letGoOnHeld()
{
    queued([](PictureDrawer &drawer) { drawer.letGoOnHeld(); });
}

void PictureRenderer::keepShown(Micros position)
{
    queued([position](PictureDrawer &drawer) { drawer.keepShown(position); });
}

void PictureRenderer::forget()
{
    queued([](PictureDrawer &drawer) { drawer.forget(); });
}

void PictureRenderer::playing(double rate)
{
    queued([rate](PictureDrawer &drawer) { drawer.playing(rate); });
}

void PictureRenderer::jumped()
{
    queued([](PictureDrawer &drawer) { drawer.jumped(); });
}

void PictureRenderer::stoppedOn(Micros position, Micros frame)
{
    queued([position, frame](PictureDrawer &drawer) { drawer.stoppedOn(position, frame); });
}
