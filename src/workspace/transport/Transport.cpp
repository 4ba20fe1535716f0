#include "workspace/transport/Transport.h"

#include "app/SignalWithin.h"
#include "app/StartDetached.h"
#include "core/MatchClock.h"
#include "video/MpvPlayer.h"
#include "workspace/transport/VideoTexts.h"

#include <QCoroTask>
#include <QCoroTimer>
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

QCoro::Task<void> Transport::putVideoAway()
{
    if (!m_video)
        co_return;
    QPointer<Transport> self(this);
    m_commits.run(Change::video, [&] {
        endShuttle();
        m_pendingFrames = 0;
    });
    co_await m_video->unload();
    if (!self || m_closed)
        co_return;
    m_commits.run(Change::video | Change::clock, [&] { m_clock.detachVideo(); });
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
    // A recording's growing length is the clock's: the seek bar's end and the live edge. As a
    // change of the video it re-arranged the page several times a second.
    connect(m_video.get(), &VideoSession::lengthGrew, this, [this] {
        if (m_openingVideo.isEmpty())
            m_commits.add(Change::clock);
    });
    return true;
}

void Transport::onPositionReported()
{
    if (m_shuttle < 0 && !m_reverseBySeeks && m_video->position() <= m_video->frameDuration()) {
        stopAtTheStart();
        return;
    }
    if (m_shuttle >= 0 && m_video->isPlaying() && m_hooks.playedTo)
        m_hooks.playedTo(m_video->position());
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

QCoro::Task<void> Transport::loadVideo(QString path, bool quiet, VideoGrowth growth)
{
    QPointer<Transport> self(this);
    QElapsedTimer sinceStart;
    sinceStart.start();
    setOpeningVideo(QFileInfo(path).fileName());

    QString error;
    bool opened = false;
    const bool firstVideo = !m_video;
    // Loading a file lets go of the one before; if the new one fails, the old one comes back.
    std::optional<ShownVideo> before;
    if (!firstVideo && !m_video->filePath().isEmpty()) {
        m_commits.run(Change::video, [&] { endShuttle(); });
        before = ShownVideo{m_video->filePath(), m_video->position(), m_video->isPlaying()};
    }
    if (!firstVideo || createVideoSession(error)) {
        if (firstVideo) {
            timingLine("player created", sinceStart);
            co_await m_video->bridge().tune();
            if (!self || m_closed)
                co_return;
            timingLine("mpv tuned", sinceStart);
        }
        const auto result = co_await openInSession(path, &sinceStart, growth);
        if (!self || m_closed)
            co_return;
        opened = result.ok();
        if (!opened) {
            error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), result.error());
            if (before) {
                co_await reshow(*before);
                if (!self || m_closed)
                    co_return;
            }
        }
    }
    m_commits.run(Change::video | Change::clock | Change::focus, [&] {
        if (opened) {
            m_reverseBySeeks = false;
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
            m_hooks.publishMatchTime();
            m_hooks.showNotice(localText(VideoTexts::couldNotOpen, {{"error", error}}));
        }
        setOpeningVideo({});
    });
}

QCoro::Task<Result<bool>>
Transport::openInSession(QString path, const QElapsedTimer *sinceStart, VideoGrowth growth)
{
    QPointer<Transport> self(this);
    const auto result = co_await m_video->open(path, growth);
    if (!self || m_closed)
        co_return result;
    if (sinceStart)
        timingLine("file opened", *sinceStart);
    if (!result)
        co_return result;
    co_await m_video->readFps();
    if (!self || m_closed)
        co_return result;
    if (sinceStart)
        timingLine("fps read", *sinceStart);
    co_await m_video->readPictureSize();
    if (!self || m_closed)
        co_return result;
    // Said once per file: whether the graphics chip decodes it shows in the support log.
    const auto decoder = co_await m_video->player().getProperty(QStringLiteral("hwdec-current"));
    const QString used = decoder && decoder.value() && *decoder.value() != QLatin1String("no")
                             ? *decoder.value()
                             : QStringLiteral("software");
    std::printf("video open: decoding %s with %s\n",
                qPrintable(QFileInfo(path).fileName()),
                qPrintable(used));
    std::fflush(stdout);
    co_return result;
}

QCoro::Task<void> Transport::reshow(ShownVideo video)
{
    QPointer<Transport> self(this);
    const auto reopened = co_await openInSession(video.path);
    if (!reopened || !self || m_closed)
        co_return;
    co_await m_video->seekExact(video.position);
    if (self && !m_closed && video.playing)
        m_video->player().play();
}

// ---- seeks

QCoro::Task<void> Transport::seekToMatchTime(Micros t)
{
    if (!m_video)
        co_return;
    QPointer<Transport> self(this);
    const Micros target = m_video->clampToFile(t + m_clock.syncOffset());
    const auto landed = co_await m_video->seekExact(target);
    if (!self || m_closed || !m_video || !landed)
        co_return;
    // The time of the frame on screen, which may lie just after the target, is what the clock
    // shows and presses tag. No focus here: the analyst may have clicked into a field meanwhile.
    m_video->setPosition(landed.value());
    m_hooks.publishMatchTime();
    m_hooks.seekLanded(landed.value() - m_clock.syncOffset());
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
        const bool changed
            = co_await signalWithin(video.data(), &VideoSession::stateChanged, kPatience);
        if (!changed)
            co_return;
    }
}

void Transport::goToStart()
{
    if (m_video)
        startDetached(seekToMatchTime(-m_clock.syncOffset()));
}

void Transport::togglePlayPause()
{
    if (!m_video)
        return;
    // Within a frame of the end nothing is left to play: as players do, it starts over.
    const Micros frame = m_video->frameDuration();
    const Micros end = m_video->duration();
    if (!m_video->isPlaying() && end > Micros{0} && m_video->position() >= end - frame)
        m_video->seekTo(Micros{0});
    m_video->togglePlayPause();
}

void Transport::goToEnd()
{
    if (!m_video)
        return;
    if (m_video->isGrowing()) {
        startDetached(goLive());
        return;
    }
    startDetached(seekToMatchTime(m_video->duration() - m_clock.syncOffset()));
}

QCoro::Task<void> Transport::goLive()
{
    QPointer<Transport> self(this);
    // After a pause in the recording (its source away) the reader is first told to read on from
    // where the player stands; a first jump goes to the edge it knows, and once it has read past
    // the gap, a second goes to the edge after it. The first alone would leave it playing the gap
    // through, as far behind as the source was away.
    constexpr auto kReadingPastTheGap = std::chrono::seconds(10);
    const bool readingOn = co_await m_video->readOnIfItStopped();
    if (!self || m_closed || !m_video)
        co_return;
    const std::optional<Micros> edge = co_await jumpToTheEdge();
    if (!self || !edge || !readingOn)
        co_return;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < std::chrono::milliseconds(kReadingPastTheGap).count()) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(250));
        if (!self || m_closed || !m_video || !m_video->isGrowing())
            co_return;
        // An analyst who went back to replay something meanwhile stays there.
        if (m_video->position() < *edge - std::chrono::seconds(2))
            co_return;
        const Micros written = co_await m_video->recordedLength();
        if (!self || m_closed || !m_video)
            co_return;
        if (written > *edge + std::chrono::seconds(1)) {
            co_await jumpToTheEdge();
            co_return;
        }
    }
}

QCoro::Task<std::optional<Micros>> Transport::jumpToTheEdge()
{
    QPointer<Transport> self(this);
    // As far as the recording has come, less a moment for the decoder to find pictures there;
    // playing on from it keeps up with the source.
    constexpr Micros kBehindTheEdge = std::chrono::milliseconds(500);
    const Micros written = co_await m_video->recordedLength();
    if (!self || m_closed || !m_video)
        co_return std::nullopt;
    const Micros edge = std::max(Micros{0}, written - kBehindTheEdge);
    co_await seekToMatchTime(edge - m_clock.syncOffset());
    if (!self || m_closed || !m_video || !m_video->isGrowing())
        co_return std::nullopt;
    if (!m_video->isPlaying())
        m_commits.run(Change::video, [&] {
            endShuttle();
            m_video->player().play();
        });
    co_return edge;
}

// ---- shuttle and steps

void Transport::leaveReverse()
{
    m_reverseTimer.stop();
    m_reverseOverKept = false;
    if (m_shuttle < 0 && m_video && !m_reverseBySeeks)
        m_video->setBackward(false);
}

void Transport::endShuttle()
{
    leaveReverse();
    if (m_shuttle != 0 && m_video)
        m_video->setRate(1.0);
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
        leaveReverse();
        m_shuttle = m_shuttle > 0 ? std::min(m_shuttle * 2, 8) : 1;
        m_video->setRate(m_shuttle);
        m_video->player().play();
    });
}

void Transport::shuttleStop()
{
    if (!m_video) {
        if (m_clock.stopwatchRunning())
            m_hooks.toggleStopwatch();
        return;
    }
    m_commits.run(Change::video | Change::focus, [&] {
        m_video->player().pause();
        endShuttle();
    });
}

void Transport::shuttleReverse()
{
    if (!m_video)
        return;
    m_commits.run(Change::video | Change::focus, [&] {
        const bool starting = m_shuttle >= 0;
        const int speed = starting ? 1 : std::min(-2 * m_shuttle, 8);
        m_shuttle = -speed;
        if (starting) {
            m_reverseOverKept = true;
            startDetached(reverseOverKept(++m_reverseRuns));
        } else if (!m_reverseBySeeks && !m_reverseOverKept) {
            m_video->setRate(speed);
        }
    });
}

bool Transport::reverseRunGoesOn(int run) const
{
    return !m_closed && m_video && run == m_reverseRuns && m_shuttle < 0;
}

QCoro::Task<void> Transport::reverseOverKept(int run)
{
    QPointer<Transport> self(this);
    co_await pause();
    if (self && reverseRunGoesOn(run))
        co_await m_video->caughtUp();
    // Frames just played are matched with the decoder's by one decoded step first.
    const bool matchFirst = self && reverseRunGoesOn(run) && m_video->keptFramesAwaitMatch();
    if (matchFirst)
        co_await m_video->stepFrame(false);
    // Then one frame each time the ladder's speed has taken the picture a frame's time back (the
    // first at once), looked at about twice per display frame.
    constexpr auto kLook = std::chrono::milliseconds(8);
    QElapsedTimer walking;
    walking.start();
    qint64 lookedAtUs = 0;
    double dueUs = matchFirst || !self || !m_video
                       ? 0.0
                       : static_cast<double>(m_video->frameDuration().count());
    while (self && reverseRunGoesOn(run)) {
        const qint64 nowUs = walking.nsecsElapsed() / 1000;
        dueUs += static_cast<double>(nowUs - std::exchange(lookedAtUs, nowUs)) * -m_shuttle;
        const auto frame = static_cast<double>(m_video->frameDuration().count());
        // A frame dropped while playing is passed over, as playing would.
        constexpr int kReach = 3;
        bool beyond = false;
        while (dueUs >= frame && !beyond) {
            const int moved = m_video->showKeptNeighbour(false, kReach);
            beyond = moved == 0;
            dueUs -= frame * std::max(1, moved);
        }
        if (beyond)
            break;
        co_await QCoro::sleepFor(kLook);
    }
    if (!self || !reverseRunGoesOn(run))
        co_return;
    co_await m_video->caughtUp();
    if (!self || !reverseRunGoesOn(run))
        co_return;
    m_commits.run(Change::video, [&] { reverseByPlayerFromHere(); });
}

void Transport::reverseByPlayerFromHere()
{
    m_reverseOverKept = false;
    if (m_reverseBySeeks) {
        reverseBySeeksFromHere();
        return;
    }
    m_video->setRate(-m_shuttle);
    m_video->setBackward(true);
    m_video->player().play();
    startDetached(watchBackwardPlayback(++m_reverseRuns, m_video->position()));
}

QCoro::Task<void> Transport::watchBackwardPlayback(int run, Micros from)
{
    QPointer<Transport> self(this);
    co_await QCoro::sleepFor(kBackwardPatience);
    if (!self || m_closed || !m_video || run != m_reverseRuns || m_shuttle >= 0)
        co_return;
    if (m_video->position() < from || from <= Micros{0})
        co_return;
    // Some files cannot be decoded back to front; for them the shuttle steps back by seeks.
    std::printf("video reverse: backward playback did not move in %s; stepping back by seeks\n",
                qPrintable(QFileInfo(m_video->filePath()).fileName()));
    std::fflush(stdout);
    m_commits.run(Change::video, [&] {
        m_video->setBackward(false);
        m_video->setRate(1.0);
        m_reverseBySeeks = true;
        // The picture should have gone back meanwhile: the seeks start where it would be now.
        reverseBySeeksFromHere(std::chrono::duration_cast<Micros>(kBackwardPatience) * -m_shuttle);
    });
}

void Transport::reverseBySeeksFromHere(Micros behind)
{
    m_video->player().pause();
    m_reverseTarget = std::max(Micros{0}, m_video->position() - behind);
    m_reverseTimer.start();
}

void Transport::stopAtTheStart()
{
    m_commits.run(Change::video, [&] {
        m_video->player().pause();
        endShuttle();
        m_video->seekTo(Micros{0});
    });
    m_hooks.publishMatchTime();
}

void Transport::reverseTick()
{
    if (!m_video || m_shuttle >= 0) {
        m_reverseTimer.stop();
        return;
    }
    // Counted from the last target, never from the player's reports, which come late.
    m_reverseTarget -= std::chrono::milliseconds(-m_shuttle * kReverseTickMs);
    if (m_reverseTarget <= Micros{0}) {
        stopAtTheStart();
        return;
    }
    // Not awaited: the next tick does not wait for this seek.
    m_video->seekTo(m_reverseTarget);
    m_hooks.publishMatchTime();
}

QCoro::Task<void> Transport::stepFrames(int frames, bool held)
{
    if (!m_video || (held && m_stepping))
        co_return;
    m_pendingFrames += frames;
    if (m_stepping)
        co_return; // taken by the steps already running, once their frame shows
    m_stepping = true;
    QPointer<Transport> self(this);
    m_commits.run(Change::video | Change::focus, [&] { endShuttle(); });
    co_await pause();
    while (self && !m_closed && m_video && m_pendingFrames != 0) {
        const int step = std::exchange(m_pendingFrames, 0);
        if (step == 1 || step == -1) {
            // libmpv's own step follows the file's frame times, however irregular.
            co_await m_video->stepFrame(step > 0);
        } else {
            // Several frames at once are one exact seek, aimed half a frame early: the first
            // frame at or after that is the one meant, whatever the rounding of frame times.
            const Micros frame = m_video->frameDuration();
            co_await m_video->seekExact(
                m_video->clampToFile(m_video->position() + step * frame - frame / 2));
        }
    }
    if (!self || m_closed)
        co_return;
    m_stepping = false;
    m_hooks.publishMatchTime();
}
