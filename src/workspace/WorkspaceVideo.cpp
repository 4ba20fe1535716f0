// The workspace's video: opening files, the clock following the video, seeks in match time and
// the kick-off.
#include "workspace/Workspace.h"

#include "core/TimeText.h"
#include "video/MpvPlayer.h"
#include "workspace/transport/VideoTexts.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>

#include <cstdio>

namespace {

constexpr auto kPositionPublishInterval = std::chrono::milliseconds(80);

void timingLine(const char *step, const QElapsedTimer &sinceStart)
{
    std::printf("video open: %s at %lld ms\n", step, static_cast<long long>(sinceStart.elapsed()));
    std::fflush(stdout);
}

} // namespace

bool Workspace::createVideoSession(QString &error)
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
    // Announced by the open this is part of, when it ends.
    m_ticker.stop();
    m_video = std::make_unique<VideoSession>(std::move(player).value());
    m_clock.attachVideo(m_video.get());
    connect(m_video.get(), &VideoSession::positionReported, this, &Workspace::onPositionReported);
    connect(m_video.get(), &VideoSession::stateChanged, this, [this] {
        // While a file opens its reports are part of the open, which announces itself when done.
        if (m_openingVideo.isEmpty())
            commit(Change::video | Change::clock, [] {});
    });
    return true;
}

void Workspace::onPositionReported()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPositionPublish < kPositionPublishInterval)
        return;
    m_lastPositionPublish = now;
    publishMatchTime();
}

void Workspace::setOpeningVideo(const QString &name)
{
    if (name == m_openingVideo)
        return;
    m_openingVideo = name;
    emit openingVideoChanged();
}

QCoro::Task<void> Workspace::loadVideo(QString path, bool quiet)
{
    QPointer<Workspace> self(this);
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
    commit(Change::video | Change::clock | Change::focus, [&] {
        if (opened) {
            m_clock.setSyncOffset(Micros{0});
            publishMatchTime();
            if (!quiet && !m_register->events().empty())
                showNotice(localText(VideoTexts::markKickOffHint));
        } else {
            showNotice(localText(VideoTexts::couldNotOpen, {{"error", error}}));
        }
        setOpeningVideo({});
    });
}

QCoro::Task<void> Workspace::seekToMatchTime(Micros t)
{
    if (!m_video)
        co_return;
    QPointer<Workspace> self(this);
    const Micros target = m_video->clampToFile(t + m_clock.syncOffset());
    co_await m_video->seekExact(target);
    if (!self || m_closed || !m_video)
        co_return;
    // No focus here: the analyst may have clicked into a field while the seek ran.
    m_video->setPosition(target);
    publishMatchTime();
    m_timeline.view().ensureVisible(matchTimeSeconds());
}

QCoro::Task<void> Workspace::markKickOff()
{
    if (!m_video)
        co_return;
    const Micros kickOff = m_video->position();
    const int tagCount = static_cast<int>(m_register->events().size());
    if (tagCount > 0) {
        QPointer<Workspace> self(this);
        const bool move = m_prompts.confirmKickOff && m_prompts.confirmKickOff(kickOff, tagCount);
        if (!self || m_closed)
            co_return;
        if (!move) {
            requestFocus();
            co_return;
        }
    }
    commit(Change::clock | Change::focus, [&] {
        m_clock.setSyncOffset(kickOff);
        publishMatchTime();
        showNotice(localText(VideoTexts::kickOffMarked, {{"t", shortTimeText(kickOff)}}));
    });
}

QCoro::Task<void> Workspace::pauseVideo()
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
