#include "workspace/transport/Transport.h"

#include "app/StartDetached.h"
#include "core/MatchClock.h"
#include "video/MpvPlayer.h"
#include "workspace/transport/VideoTexts.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>

#include <cmath>
#include <cstdio>

namespace {

constexpr auto kPositionPublishInterval = std::chrono::milliseconds(80);

void timingLine(const char *step, const QElapsedTimer &sinceStart)
{
    std::printf("video open: %s at %lld ms\n", step, static_cast<long long>(sinceStart.elapsed()));
    std::fflush(stdout);
}

} // namespace

Transport::Transport(CommitBatch &commits, MatchClock &clock, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_commits(commits)
    , m_clock(clock)
    , m_hooks(std::move(hooks))
{
    m_reverseTimer.setInterval(kReverseTickMs);
    connect(&m_reverseTimer, &QTimer::timeout, this, &Transport::reverseTick);
}

Transport::~Transport()
{
    close();
}

void Transport::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_reverseTimer.stop();
    // The player goes with the workspace; the clock must not keep pointing at it.
    m_clock.detachVideo();
    if (m_video)
        emit videoReleasing();
    m_video.reset();
}

// ---- opening

bool Transport::createVideoSession(QString &error)
{
    auto player = m_playerFactory ? m_playerFactory() : [] {
        auto headless = MpvPlayer::create(MpvPlayer::Output::none);
        return headless ? Result<std::unique_ptr<Player>>(std::move(headless).value())
                        : Result<std::unique_ptr<Player>>::failure(headless.error());
    }();
    if (!player) {
        error = player.error();
        return false;
    }
    // The clock stays with the stopwatch until a file has opened: a failed open keeps its time.
    m_video = std::make_unique<VideoSession>(std::move(player).value());
    connect(m_video.get(), &VideoSession::positionReported, this, &Transport::onPositionReported);
    connect(m_video.get(), &VideoSession::stateChanged, this, [this] {
        // While a file opens its reports are part of the open, which announces itself when done.
        if (m_openingVideo.isEmpty())
            m_commits.add(Change::video | Change::clock);
    });
    return true;
}

void Transport::onPositionReported()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPositionPublish < kPositionPublishInterval)
        return;
    m_lastPositionPublish = now;
    m_hooks.publishMatchTime();
}

void Transport::setOpeningVideo(const QString &name)
{
    if (name == m_openingVideo)
        return;
    m_openingVideo = name;
    emit openingVideoChanged();
}

QCoro::Task<void> Transport::loadVideo(QString path, bool quiet)
{
    QPointer<Transport> self(this);
    QElapsedTimer sinceStart;
    sinceStart.start();
    setOpeningVideo(QFileInfo(path).fileName());

    QString error;
    bool opened = false;
    const bool firstVideo = !m_video;
    if (!firstVideo || createVideoSession(error)) {
        if (firstVideo) {
            timingLine("player created", sinceStart);
            co_await m_video->bridge().tune();
            if (!self || m_closed)
                co_return;
            timingLine("mpv tuned", sinceStart);
        }
        const auto result = co_await m_video->open(path);
        if (!self || m_closed)
            co_return;
        timingLine("file opened", sinceStart);
        opened = result.ok();
        if (opened) {
            co_await m_video->readFps();
            if (!self || m_closed)
                co_return;
            timingLine("fps read", sinceStart);
        } else {
            error = result.error();
        }
    }
    m_commits.run(Change::video | Change::clock | Change::focus, [&] {
        if (opened) {
            // The first video to open takes the clock, which starts again at its start.
            if (m_clock.video() != m_video.get()) {
                m_hooks.videoTakesTheClock();
                m_clock.attachVideo(m_video.get());
            }
            m_clock.setSyncOffset(Micros{0});
            m_hooks.publishMatchTime();
            if (!quiet && m_hooks.matchHasTags())
                m_hooks.showNotice(localText(VideoTexts::markKickOffHint));
        } else {
            m_hooks.showNotice(localText(VideoTexts::couldNotOpen, {{"error", error}}));
        }
        setOpeningVideo({});
    });
}

// ---- seeks

QCoro::Task<void> Transport::seekToMatchTime(Micros t)
{
    if (!m_video)
        co_return;
    QPointer<Transport> self(this);
    const Micros target = m_video->clampToFile(t + m_clock.syncOffset());
    co_await m_video->seekExact(target);
    if (!self || m_closed || !m_video)
        co_return;
    // No focus here: the analyst may have clicked into a field while the seek ran.
    m_video->setPosition(target);
    m_hooks.publishMatchTime();
    m_hooks.seekLanded(target - m_clock.syncOffset());
}

QCoro::Task<void> Transport::pause()
{
    if (!m_video || !m_video->isPlaying())
        co_return;
    QPointer<VideoSession> video(m_video.get());
    video->pause();
    // The player reports the pause; a player that never does is not waited for long.
    constexpr auto kPatience = std::chrono::milliseconds(2000);
    while (video && video->isPlaying()) {
        if (!co_await qCoro(video.data(), &VideoSession::stateChanged, kPatience))
            co_return;
    }
}

void Transport::goToStart()
{
    if (m_video)
        startDetached(seekToMatchTime(-m_clock.syncOffset()));
}

void Transport::goToEnd()
{
    if (m_video)
        startDetached(seekToMatchTime(m_video->duration() - m_clock.syncOffset()));
}

// ---- shuttle and steps

void Transport::endShuttle()
{
    m_reverseTimer.stop();
    if (m_shuttle != 0 && m_video)
        m_video->player().setRate(1.0);
    m_shuttle = 0;
}

void Transport::shuttleForward()
{
    if (!m_video) {
        if (!m_clock.stopwatchRunning())
            m_hooks.toggleStopwatch();
        return;
    }
    m_commits.run(Change::video | Change::focus, [&] {
        m_reverseTimer.stop();
        m_shuttle = m_shuttle > 0 ? std::min(m_shuttle * 2, 8) : 1;
        m_video->player().setRate(m_shuttle);
        m_video->player().play();
    });
}

void Transport::shuttleStop()
{
    m_reverseTimer.stop();
    if (!m_video) {
        if (m_clock.stopwatchRunning())
            m_hooks.toggleStopwatch();
        return;
    }
    m_commits.run(Change::video | Change::focus, [&] {
        m_shuttle = 0;
        m_video->player().pause();
        m_video->player().setRate(1.0);
    });
}

void Transport::shuttleReverse()
{
    if (!m_video)
        return;
    m_commits.run(Change::video | Change::focus, [&] {
        m_video->player().pause();
        m_video->player().setRate(1.0);
        const int speed = m_shuttle >= 0 ? 1 : std::min(-2 * m_shuttle, 8);
        m_shuttle = -speed;
        m_reverseTimer.start();
    });
}

void Transport::reverseTick()
{
    if (!m_video || m_shuttle >= 0) {
        m_reverseTimer.stop();
        return;
    }
    const Micros target
        = m_video->position() - std::chrono::milliseconds(-m_shuttle * kReverseTickMs);
    if (target > Micros{0}) {
        // Not awaited: the next tick does not wait for this seek.
        startDetached(m_video->player().seek(target));
        m_video->setPosition(target);
        m_hooks.publishMatchTime();
        return;
    }
    m_commits.run(Change::video, [&] {
        m_reverseTimer.stop();
        m_shuttle = 0;
        startDetached(m_video->player().seek(Micros{0}));
        m_video->setPosition(Micros{0});
    });
    m_hooks.publishMatchTime();
}

QCoro::Task<void> Transport::stepFrames(int frames)
{
    if (!m_video)
        co_return;
    m_commits.run(Change::video | Change::focus, [&] { endShuttle(); });
    m_video->player().pause();
    if (frames == 1 || frames == -1) {
        co_await m_video->bridge().frameStep(frames > 0, m_video->fps());
    } else {
        const auto step
            = static_cast<std::int64_t>(std::llround(frames * 1'000'000.0 / m_video->fps()));
        const Micros target = std::max(Micros{0}, m_video->position() + Micros{step});
        co_await m_video->seekExact(target);
    }
}
