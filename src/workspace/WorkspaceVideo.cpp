// The hub's side of the video: the transport room moves it; marking the kick-off links it to the
// match, which may move every tag's place in the video and so asks first.
#include "workspace/Workspace.h"

#include "core/TimeText.h"
#include "workspace/transport/VideoTexts.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>

// Refused while the workspace reopens. The stored video is dropped only once a path is open, so a
// load that leaves none keeps it for relinkVideo.
QCoro::Task<void> Workspace::loadVideo(QString path, bool quiet, VideoGrowth growth)
{
    if (refusedWhileReopening())
        co_return;
    QPointer<Workspace> self(this);
    co_await m_transport.loadVideo(std::move(path), quiet, growth);
    // A video that opened speaks for the match from now on.
    if (self && !videoPath().isEmpty())
        m_storedVideo.reset();
}

// Returns true only when the stored video was replaced by the new file with kick-off and match
// time restored. Needs a stored video and no open one.
QCoro::Task<bool> Workspace::relinkVideo(QString path,
                                         std::function<bool(Micros length)> acceptLength)
{
    if (!m_storedVideo || !videoPath().isEmpty() || refusedWhileReopening())
        co_return false;
    // The workspace may be destroyed while this waits, so self is tested before any member is
    // touched again.
    QPointer<Workspace> self(this);
    // Copied before the load, which starts the clock over; m_storedVideo itself is emptied before
    // the offset is used.
    const StoredVideo stored = *m_storedVideo;
    const Micros at = matchTime();
    // The path is not moved from: it is compared with videoPath() after each wait to notice
    // another video opened meanwhile.
    co_await m_transport.loadVideo(path, true);
    if (!self || m_closed || videoPath() != path)
        co_return false;
    // The player reports the length just after the file opens.
    for (int wait = 0; wait < 50 && m_transport.session()->duration() <= Micros{0}; ++wait) {
        // 50 waits of 20 ms make about one second at most.
        const std::chrono::milliseconds step(20);
        co_await QCoro::sleepFor(step);
        if (!self || m_closed || videoPath() != path)
            co_return false;
    }
    // An empty acceptLength takes any length. On a refusal the new video is put away, the clock
    // returns to its earlier time and m_storedVideo stays for another try.
    if (acceptLength && !acceptLength(m_transport.session()->duration())) {
        if (!self || m_closed)
            co_return false;
        co_await m_transport.putVideoAway();
        if (self && !m_closed)
            commit(Change::clock, [&] { m_match.clock().resetTo(at); });
        co_return false;
    }
    if (!self || m_closed)
        co_return false;
    m_storedVideo.reset();
    co_await keepPlaceInNewFile(stored.syncOffset, at);
    co_return true;
}

QCoro::Task<void> Workspace::keepPlaceInNewFile(Micros syncOffset, Micros matchTime)
{
    // Opening a file starts its clock over: the match's kick-off and time are put back.
    commit(Change::clock | Change::video, [&] { m_match.clock().setSyncOffset(syncOffset); });
    // The offset must be set first, as it places match times in the video: kick-off at 90 s and
    // match time 10 s mean 100 s into the file.
    co_await seekToMatchTime(matchTime);
}

QCoro::Task<bool> Workspace::swapVideoFile(QString path)
{
    if (refusedWhileReopening())
        co_return false;
    QPointer<Workspace> self(this);
    const Micros offset = syncOffset();
    const Micros at = matchTime();
    co_await m_transport.loadVideo(path, true);
    if (!self || m_closed || videoPath() != path)
        co_return false;
    co_await keepPlaceInNewFile(offset, at);
    co_return true;
}

void Workspace::videoGapsChanged(const QString &path)
{
    VideoSession *video = videoSession();
    if (!video || videoPath() != path)
        return;
    commit(Change::video, [video] { video->rereadGaps(); });
}

QCoro::Task<void> Workspace::seekToMatchTime(Micros t)
{
    return m_transport.seekToMatchTime(t);
}

QCoro::Task<void> Workspace::pauseVideo()
{
    return m_transport.pause();
}

QCoro::Task<void> Workspace::stepFrames(int frames, bool held)
{
    return m_transport.stepFrames(frames, held);
}

QCoro::Task<void> Workspace::markKickOff()
{
    if (!m_transport.session() || !hasVideo())
        co_return;
    // Read before the question, so the answer applies to this position even if the video moves
    // meanwhile.
    const Micros kickOff = m_transport.session()->position();
    const int tagCount = static_cast<int>(matchRegister().events().size());
    if (tagCount > 0) {
        QPointer<Workspace> self(this);
        // Without a confirmKickOff hook the answer is no, so a match with tags keeps its kick-off.
        const bool move = m_prompts.confirmKickOff && m_prompts.confirmKickOff(kickOff, tagCount);
        if (!self || m_closed)
            co_return;
        if (!move) {
            requestFocus();
            co_return;
        }
    }
    commit(Change::clock | Change::focus, [&] {
        m_match.clock().setSyncOffset(kickOff);
        publishMatchTime();
        showNotice(localText(VideoTexts::kickOffMarked, {{"t", shortTimeText(kickOff)}}));
    });
}
