// Drawing on the paused picture: draw mode, the pointer's gestures, and the stills they store.
#include "workspace/Workspace.h"

#include "app/StartDetached.h"
#include "core/ClipEditing.h"
#include "workspace/drawing/DrawingTexts.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>

#include <algorithm>

namespace {

// Lets the user draw on a paused video frame and keeps the result as stills in a clip.
// toggleDrawMode pauses the video and chooses the clip, then the pointer methods feed gestures to
// m_drawing. A finished drawing goes through storeDrawings, which finds or makes the still at the
// current frame, and storeStills, which hands the clip's new list to editClips. During playback
// stillsPlayedTo notices a still being passed, and holdStill stops on it or shows it over the
// running video. The coroutines check the workspace again after each wait, since it may be gone or
// closed by then.
bool holdsTime(const TagEvent &clip, Micros t)
{
    return clip.start <= t && (clip.open || t <= clip.end);
}

} // namespace

std::optional<Micros> Workspace::framePosition() const
{
    const VideoSession *video = videoSession();
    if (!video || video->filePath().isEmpty())
        return std::nullopt;
    return video->position();
}

const Still *Workspace::stillAtFrame(const TagEvent &clip) const
{
    const auto at = framePosition();
    if (!at)
        return nullptr;
    // A still belongs to the frame if it lies within half a frame of the position, the lower bound
    // excluded and the upper included, so a time midway between two frames matches just one. With
    // 40 ms frames at 1000 ms that means above 980 and up to 1020. The session exists here,
    // because framePosition gives a time only when it does.
    const Micros half = videoSession()->frameDuration() / 2;
    for (const Still &still : clip.stills)
        if (still.videoAt > *at - half && still.videoAt <= *at + half)
            return &still;
    return nullptr;
}

// In draw mode only the clip being drawn on counts, even if it has nothing at this frame, so
// another clip's still is not taken for it. Otherwise the still playing over the video comes
// first, then the selected clip's, then the first found in the register. The pointer leads into
// the clip's own list, so callers copy the drawings before changing them.
const Still *Workspace::stillOnScreen() const
{
    if (m_drawing.isOn())
        return stillAtFrame(*m_drawing.clip());
    if (m_stillPlayingOver && inMatch(m_stillPlayingOver->clip))
        for (const Still &still : m_stillPlayingOver->clip->stills)
            if (still.videoAt == m_stillPlayingOver->videoAt)
                return &still;
    if (const TagEventPtr &selected = selection().selected(); selected && inMatch(selected))
        if (const Still *still = stillAtFrame(*selected))
            return still;
    for (const TagEventPtr &clip : matchRegister().events())
        if (const Still *still = stillAtFrame(*clip))
            return still;
    return nullptr;
}

void Workspace::goToStill(const TagEventPtr &clip, std::optional<Micros> videoAt)
{
    if (!inMatch(clip) || clip->stills.empty())
        return;
    selectClip(clip);
    if (videoAt) {
        // Still times are video times, while the seek takes match time: with an offset of 5 s, a
        // still at 65 s is sought at 60 s.
        startDetached(seekToMatchTime(*videoAt - syncOffset()));
        return;
    }
    const Micros here = framePosition().value_or(Micros{0});
    // The half frame keeps the still already on screen from being found again. With stills listed
    // at 2 s and 5 s, a call at 2 s goes to 5 s, and a call at 5 s finds none later and wraps to 2
    // s.
    const Micros half = videoSession() ? videoSession()->frameDuration() / 2 : Micros{0};
    const auto next = std::find_if(clip->stills.begin(), clip->stills.end(), [&](const Still &s) {
        return s.videoAt > here + half;
    });
    const Micros target = (next != clip->stills.end() ? *next : clip->stills.front()).videoAt;
    startDetached(seekToMatchTime(target - syncOffset()));
}

QCoro::Task<void> Workspace::toggleDrawMode()
{
    if (m_drawing.isOn()) {
        leaveDrawMode();
        co_return;
    }
    if (refusedWhileReopening())
        co_return;
    if (!framePosition()) {
        showNotice(localText(DrawingTexts::needsVideo));
        co_return;
    }
    QPointer<Workspace> self(this);
    co_await pauseVideo();
    // The frame is asked for again because the video may have been put away during the wait.
    if (!self || m_closed || !framePosition())
        co_return;
    // The clip drawn on is the selected one where it holds the frame, else the latest to start.
    const Micros t = matchTime();
    TagEventPtr clip = selection().selected();
    if (!clip || !inMatch(clip) || !holdsTime(*clip, t)) {
        clip.reset();
        // Of clips starting at 10 s and 40 s that both hold 50 s, the second wins; on equal starts
        // the one later in the register does.
        for (const TagEventPtr &candidate : matchRegister().events())
            if (holdsTime(*candidate, t) && (!clip || candidate->start >= clip->start))
                clip = candidate;
    }
    if (!clip) {
        showNotice(localText(DrawingTexts::needsClip));
        co_return;
    }
    commit(Change::drawing | Change::selection | Change::focus, [&] {
        m_match.select(clip);
        m_drawing.start(clip);
    });
}

void Workspace::leaveDrawMode()
{
    if (m_drawing.isOn())
        commit(Change::drawing | Change::focus, [&] { m_drawing.stop(); });
}

void Workspace::setDrawingTool(DrawingTool tool)
{
    commit(Change::drawing | Change::focus, [&] { m_drawing.setTool(tool); });
}

void Workspace::setDrawingColour(std::uint32_t colour)
{
    commit(Change::drawing | Change::focus, [&] {
        m_drawing.setColour(colour);
        // A colour chosen with a drawing picked recolours it.
        const Still *still = stillOnScreen();
        // The picked index may not fit the still now on screen, so it is checked against that list
        // before use.
        if (m_drawing.picked() && still && *m_drawing.picked() < still->drawings.size()) {
            std::vector<Drawing> drawings = still->drawings;
            drawings[*m_drawing.picked()].colour = colour;
            storeDrawings(std::move(drawings));
        }
    });
}

void Workspace::setDrawingWidth(double width)
{
    commit(Change::drawing | Change::focus, [&] {
        m_drawing.setWidth(width);
        const Still *still = stillOnScreen();
        if (m_drawing.picked() && still && *m_drawing.picked() < still->drawings.size()) {
            std::vector<Drawing> drawings = still->drawings;
            drawings[*m_drawing.picked()].width = width;
            storeDrawings(std::move(drawings));
        }
    });
}

void Workspace::drawingPointerDown(PicturePoint at,
                                   std::optional<std::size_t> hit,
                                   std::optional<std::size_t> point)
{
    if (!m_drawing.isOn() || !inMatch(m_drawing.clip()))
        return;
    if (m_drawing.tool() == DrawingTool::text) {
        // Without a prompt set there are no words, and the press does nothing.
        const auto words
            = m_prompts.askDrawingText ? m_prompts.askDrawingText(QString()) : std::nullopt;
        // The dialog ran an event loop: draw mode may have ended or the clip gone meanwhile.
        if (!words || words->trimmed().isEmpty() || m_closed || !m_drawing.isOn()
            || !inMatch(m_drawing.clip()))
            return;
        // The keyboard comes back from the dialog to the page.
        commit(Change::drawing | Change::focus, [&] {
            // Looked up only now, since the clip's stills may have changed while the dialog was
            // open.
            const Still *still = stillOnScreen();
            std::vector<Drawing> drawings = still ? still->drawings : std::vector<Drawing>{};
            drawings.push_back(Drawing{Drawing::Shape::text,
                                       {at},
                                       m_drawing.colour(),
                                       m_drawing.width(),
                                       words->trimmed()});
            storeDrawings(std::move(drawings));
        });
        return;
    }
    commit(Change::drawing, [&] {
        // Text was dealt with above, so any tool but pick begins a stroke here. With pick, a hit
        // on an existing drawing begins a move; a miss or an index past the list clears the pick.
        if (m_drawing.tool() != DrawingTool::pick) {
            m_drawing.beginStroke(at);
            return;
        }
        const Still *still = stillOnScreen();
        if (hit && still && *hit < still->drawings.size())
            m_drawing.beginMove(*hit, still->drawings[*hit], at, point);
        else
            m_drawing.pick(std::nullopt);
    });
}

void Workspace::drawingPointerMove(PicturePoint at)
{
    if (m_drawing.inGesture())
        commit(Change::drawing, [&] { m_drawing.movePointer(at); });
}

void Workspace::drawingPointerUp()
{
    if (!m_drawing.inGesture())
        return;
    commit(Change::drawing, [&] {
        const auto made = m_drawing.endGesture();
        if (!made || !inMatch(m_drawing.clip()))
            return;
        const Still *still = stillOnScreen();
        std::vector<Drawing> drawings = still ? still->drawings : std::vector<Drawing>{};
        // A result with an index replaces that drawing and leaves it picked; one without is new
        // and goes to the end. If the index no longer fits, say 2 with two drawings left, the list
        // is stored as it was.
        if (made->index && *made->index < drawings.size()) {
            drawings[*made->index] = made->drawing;
            m_drawing.pick(made->index);
        } else if (!made->index) {
            drawings.push_back(made->drawing);
        }
        storeDrawings(std::move(drawings));
    });
}

void Workspace::deletePickedDrawing()
{
    const Still *still = m_drawing.isOn() ? stillOnScreen() : nullptr;
    if (!still || !m_drawing.picked() || *m_drawing.picked() >= still->drawings.size())
        return;
    commit(Change::drawing, [&] {
        std::vector<Drawing> drawings = still->drawings;
        drawings.erase(drawings.begin() + static_cast<std::ptrdiff_t>(*m_drawing.picked()));
        // Later drawings have moved down by one, so the old index would now name a neighbour or
        // nothing.
        m_drawing.pick(std::nullopt);
        storeDrawings(std::move(drawings));
    });
}

void Workspace::setStillHold(Micros hold)
{
    const TagEventPtr clip = m_drawing.clip();
    const Still *still = m_drawing.isOn() && inMatch(clip) ? stillAtFrame(*clip) : nullptr;
    if (!still || still->hold == hold)
        return;
    std::vector<Still> stills = clip->stills;
    // The pointer leads into the clip's list, so its distance from the start is the index, which
    // fits the copy as well.
    stills[static_cast<std::size_t>(still - clip->stills.data())].hold = hold;
    // Chosen from the bar's menu: the keyboard comes back to the page.
    commit(Change::focus, [&] { storeStills(clip, std::move(stills)); });
}

// Takes the complete list of drawings for the current frame, not just the changed one. A still
// already there gets the list, or is removed when the list is empty, so deleting its last drawing
// deletes the still. Where there is none, a non-empty list makes one with the default hold.
void Workspace::storeDrawings(std::vector<Drawing> drawings)
{
    const TagEventPtr clip = m_drawing.clip();
    const auto at = framePosition();
    if (!clip || !inMatch(clip) || !at)
        return;
    std::vector<Still> stills = clip->stills;
    const Still *current = stillAtFrame(*clip);
    const auto found = current ? stills.begin() + (current - clip->stills.data()) : stills.end();
    if (found != stills.end()) {
        if (drawings.empty())
            stills.erase(found);
        else
            found->drawings = std::move(drawings);
    } else if (!drawings.empty()) {
        stills.push_back(Still{*at, Still::kDefaultHold, std::move(drawings)});
    }
    storeStills(clip, std::move(stills));
}

void Workspace::storeStills(const TagEventPtr &clip, std::vector<Still> stills)
{
    commit(Change::clips, [&] {
        editClips([&](MatchRegister &r, Selection &) {
            return EditOutcome{ClipEditing::setStills(r, clip, std::move(stills)), {}};
        });
    });
}

void Workspace::stillsPlayedTo(Micros position)
{
    // Recorded before any check, so a jump still sets the start of the next stretch. After reports
    // at 10.0 s and 15.0 s nothing is held, but a report at 15.2 s then covers 15.0 to 15.2.
    const std::optional<Micros> from = std::exchange(m_lastPlayedTo, position);
    // Only a stretch played through: not the first report after a seek or a hold, nor a jump.
    if (!from || position <= *from || position - *from > std::chrono::seconds(1) || m_holdingStill)
        return;
    TagEventPtr passedClip;
    const Still *passed = nullptr;
    // Finds the earliest still in the stretch across these clips. The start is excluded and the
    // end included, so a still exactly at a report's time is met in one stretch, not in two.
    for (const TagEventPtr &clip : m_clipsWithStills)
        for (const Still &still : clip->stills)
            if (still.videoAt > *from && still.videoAt <= position
                && (!passed || still.videoAt < passed->videoAt)) {
                passed = &still;
                passedClip = clip;
            }
    if (passed)
        startDetached(holdStill(passedClip, *passed));
}

// Clip and still are taken by value: the coroutine goes on after the caller has returned, when a
// reference into the clip's list might no longer hold.
QCoro::Task<void> Workspace::holdStill(TagEventPtr clip, Still still)
{
    QPointer<Workspace> self(this);
    // The cast cuts off fractions, so a hold under one millisecond becomes 0 and takes the branch
    // that plays on, where the timer still gets at least 1 ms.
    const auto hold = std::chrono::duration_cast<std::chrono::milliseconds>(still.hold);
    if (!m_review.stopAtStills || hold.count() == 0) {
        // The video plays on; the drawings show for the hold time all the same.
        commit(Change::drawing, [&] { m_stillPlayingOver = ShownStill{clip, still.videoAt}; });
        m_stillShownTimer.start(std::max(hold, std::chrono::milliseconds(1)));
        co_return;
    }
    // Set before the first wait, so position reports arriving during the pause, the seek or the
    // hold cannot start another one.
    m_holdingStill = true;
    // The reports come a little after the picture: the video goes back to the still's frame.
    co_await pauseVideo();
    if (self && !m_closed)
        co_await seekToMatchTime(still.videoAt - syncOffset());
    if (self && !m_closed)
        co_await QCoro::sleepFor(hold);
    if (!self || m_closed)
        co_return;
    m_holdingStill = false;
    // The next report then only sets a new starting point; otherwise the stretch leaving this
    // frame could catch the same still again.
    m_lastPlayedTo.reset();
    // Plays on only where the analyst left it: still paused on that frame, not drawing.
    const VideoSession *video = videoSession();
    // The position may be off by half a frame either way: with 40 ms frames and a still at 5.000
    // s, 4.980 to 5.020 s counts as unmoved. If the clip has left the match, the video stays
    // paused.
    if (video && !video->isPlaying() && !m_drawing.isOn() && inMatch(clip)
        && std::abs((video->position() - still.videoAt).count())
               <= (video->frameDuration() / 2).count())
        toggleClock();
}
