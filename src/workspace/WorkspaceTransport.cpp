// The transport: J/K/L shuttle, frame steps and jumps to the video's ends.
#include "workspace/Workspace.h"

#include "app/StartDetached.h"

#include <QCoroTask>
#include <QPointer>

#include <cmath>

// Stops either direction without pausing, so a video shuttling forward plays on at normal speed.
// It opens no commit of its own; stepFrames calls it inside one.
void Workspace::endShuttle()
{
    m_reverseTimer.stop();
    if (m_shuttle != 0 && m_video)
        m_video->player().setRate(1.0);
    m_shuttle = 0;
}

void Workspace::shuttleForward()
{
    // Without a video the same key starts the stopwatch, and does nothing if it already runs.
    if (!m_video) {
        if (!m_clock.stopwatchRunning())
            toggleClock();
        return;
    }
    commit(Change::video | Change::focus, [&] {
        m_reverseTimer.stop();
        // Repeated presses give 1, 2, 4, 8 and then stay at 8; coming from a stop or from reverse,
        // the first press gives 1.
        m_shuttle = m_shuttle > 0 ? std::min(m_shuttle * 2, 8) : 1;
        m_video->player().setRate(m_shuttle);
        m_video->player().play();
    });
}

void Workspace::shuttleStop()
{
    m_reverseTimer.stop();
    if (!m_video) {
        if (m_clock.stopwatchRunning())
            toggleClock();
        return;
    }
    commit(Change::video | Change::focus, [&] {
        m_shuttle = 0;
        m_video->player().pause();
        m_video->player().setRate(1.0);
    });
}

void Workspace::shuttleReverse()
{
    if (!m_video)
        return;
    commit(Change::video | Change::focus, [&] {
        // The player stays paused in reverse: the timer moves the picture back by seeks.
        m_video->player().pause();
        m_video->player().setRate(1.0);
        // Reverse speeds are stored as negative numbers. From -2 this gives min(4, 8) = 4, stored
        // as -4; from a stop or any forward speed it begins at -1.
        const int speed = m_shuttle >= 0 ? 1 : std::min(-2 * m_shuttle, 8);
        m_shuttle = -speed;
        m_reverseTimer.start();
    });
}

void Workspace::reverseTick()
{
    if (!m_video || m_shuttle >= 0) {
        m_reverseTimer.stop();
        return;
    }
    // At m_shuttle -4 a tick goes back 4 * kReverseTickMs milliseconds.
    const Micros target
        = m_video->position() - std::chrono::milliseconds(-m_shuttle * kReverseTickMs);
    if (target > Micros{0}) {
        // Not awaited: the next tick does not wait for this seek.
        startDetached(m_video->player().seek(target));
        // Set at once, so the next tick counts back from this target even if the player has not
        // reached it yet.
        m_video->setPosition(target);
        publishMatchTime();
        return;
    }
    // The start of the video ends the shuttle, and the position is held at zero instead of going
    // negative.
    commit(Change::video, [&] {
        m_reverseTimer.stop();
        m_shuttle = 0;
        startDetached(m_video->player().seek(Micros{0}));
        m_video->setPosition(Micros{0});
    });
    publishMatchTime();
}

QCoro::Task<void> Workspace::stepFrames(int frames)
{
    if (!m_video)
        co_return;
    // The shuttle ends before the step, or the reverse timer would go on pulling the position
    // back.
    commit(Change::video | Change::focus, [&] { endShuttle(); });
    m_video->player().pause();
    if (frames == 1 || frames == -1) {
        co_await m_video->bridge().frameStep(frames > 0, m_video->fps());
    } else {
        // Longer steps are turned into microseconds: 10 frames at 25 fps are 400,000. Ten frames
        // back from 0.2 s would land before the start, so the target is held at zero.
        const auto step
            = static_cast<std::int64_t>(std::llround(frames * 1'000'000.0 / m_video->fps()));
        const Micros target = std::max(Micros{0}, m_video->position() + Micros{step});
        co_await m_video->seekExact(target);
    }
}

void Workspace::goToStart()
{
    // Match time is the video position minus the sync offset. With an offset of 90 s, the first
    // frame lies at match time -90 s.
    if (m_video)
        startDetached(seekToMatchTime(-m_clock.syncOffset()));
}

void Workspace::goToEnd()
{
    if (m_video)
        startDetached(seekToMatchTime(m_video->duration() - m_clock.syncOffset()));
}
