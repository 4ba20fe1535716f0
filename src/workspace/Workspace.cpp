/*
 * Turns the analyst's actions into operations on the match, the video and the board, and joins
 * what they touch into one announcement. An action first passes its refusals, then runs inside
 * commit(); when the outermost commit ends, announce() brings trims, stills and draw mode into
 * line with the match and emits changed(). Clip corrections pass through editClips(), which shows
 * the notice the match returns. Views may hold clips that have since left the match, so operations
 * on a given clip check inMatch() before they edit it. Questions to the analyst run before the
 * commit opens, and the state is checked again after the answer.
 */
#include "workspace/Workspace.h"

#include "app/StartDetached.h"
#include "core/ClipEditing.h"
#include "core/CoreTexts.h"
#include "core/MatchVideo.h"
#include "core/SaveWarning.h"
#include "workspace/WorkspaceTexts.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <stdexcept>

// Members are built in the order the header declares them, so the commit batch and the match
// already exist when the transport and the board editor are handed them. The callbacks let those
// rooms reach what the hub owns, such as the notices and the ticker, without knowing the hub.
Workspace::Workspace(MatchStore store, MatchClock::Now now, QObject *parent)
    : QObject(parent)
    , m_commits([this](Changes changes) { announce(changes); })
    , m_match(std::move(now))
    , m_autosave(std::move(store), [this](std::string &out) { encodeSnapshotInto(out); })
    , m_transport(m_commits,
                  m_match.clock(),
                  {
                      .publishMatchTime = [this] { publishMatchTime(); },
                      .videoTakesTheClock = [this] { m_ticker.stop(); },
                      .toggleStopwatch = [this] { toggleClock(); },
                      .seekLanded = [this](Micros t) { m_timeline.ensureVisible(toSeconds(t)); },
                      .playedTo = [this](Micros position) { stillsPlayedTo(position); },
                      .showNotice = [this](LocalText text) { showNotice(std::move(text)); },
                      .matchHasTags = [this] { return !matchRegister().events().empty(); },
                  })
    , m_boardEditor(m_commits,
                    m_match,
                    {
                        .showNotice = [this](LocalText text) { showNotice(std::move(text)); },
                        .mayReplaceBoard = [this] { return canEdit(); },
                    })
{
    m_ticker.setInterval(kTickerMs);
    m_stillShownTimer.setSingleShot(true);
    // The end of a still shown over running video comes from a timer, outside any operation, so it
    // needs a commit of its own for the views to hear of it.
    connect(&m_stillShownTimer, &QTimer::timeout, this, [this] {
        commit(Change::drawing, [&] { m_stillPlayingOver.reset(); });
    });
    connect(&m_transport, &Transport::videoReleasing, this, &Workspace::videoReleasing);
    connect(&m_transport, &Transport::openingVideoChanged, this, &Workspace::openingVideoChanged);
    connect(&m_ticker, &QTimer::timeout, this, &Workspace::publishMatchTime);
    connect(&m_matchTimeNotifier, &MatchTimeNotifier::changed, this, &Workspace::followTheClock);
    connect(&m_autosave, &Autosave::problemChanged, this, &Workspace::showSaveProblem);
    connect(&m_autosave, &Autosave::saved, this, &Workspace::saved);
    connect(&m_autosave, &Autosave::keptAside, this, [this](const QString &fileName) {
        if (m_keptAsideNotice)
            m_notices.showLasting(m_keptAsideNotice(fileName));
    });
    // Without an application object there is no quit to listen for; the match is then saved by
    // close() or by the restart hook.
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &Workspace::saveMatchNow);
    m_runningHook = UpdaterHooks::addRunningQuery([this] { return isRunning(); });
    m_restartHook = UpdaterHooks::addBeforeRestart([this] { saveMatchNow(); });
    // The autosave starts last, when its signals are already connected, so no problem or
    // kept-aside file it reports goes unheard.
    m_autosave.start();
}

Workspace::~Workspace()
{
    close();
}

// The save must come first, because saveMatchNow() does nothing once m_closed is set. Both hooks
// capture this object and have to be removed before it is destroyed; the destructor calls here for
// that reason.
void Workspace::close()
{
    if (m_closed)
        return;
    saveMatchNow();
    UpdaterHooks::removeRunningQuery(m_runningHook);
    UpdaterHooks::removeBeforeRestart(m_restartHook);
    m_autosave.stop();
    m_ticker.stop();
    m_flash.stop();
    m_notices.dismiss();
    // Set before the two rooms close, so that nothing their closing sets off can save again
    // through saveMatchNow().
    m_closed = true;
    m_boardEditor.close();
    m_transport.close();
}

// The commit batch calls this with the merged changes of an operation. Each step below may add
// flags, so the signal has to stay at the end.
void Workspace::announce(Changes changes)
{
    // A clip being trimmed that left the match, or was written meanwhile, ends its trim in the same
    // announcement.
    const auto &trim = m_timeline.liveTrim();
    // The revision tells whether the clip was written since the drag began: a trim begun at
    // revision 4 ends when the clip is found at 5.
    if (trim && (!inMatch(trim->clip) || trim->clip->revision != trim->revision)) {
        m_timeline.forgetTrim();
        changes |= Change::timeline;
    }
    if (changes & Change::clips) {
        // Rebuilt from the register rather than patched, so a removed clip or a clip that lost its
        // last still drops out by itself.
        m_clipsWithStills.clear();
        for (const TagEventPtr &clip : matchRegister().events())
            if (!clip->stills.empty())
                m_clipsWithStills.push_back(clip);
    }
    // Draw mode lives on a paused frame of a clip in the match: it ends with any of them, and a
    // gesture whose clip was written meanwhile (an undo) ends without a result.
    if (m_drawing.isOn()) {
        const VideoSession *video = videoSession();
        // inMatch() is false for a null clip, so the branch below reads the revision only of a
        // clip that exists.
        if (!inMatch(m_drawing.clip()) || !framePosition() || (video && video->isPlaying())) {
            m_drawing.stop();
            changes |= Change::drawing;
        } else if (m_drawing.inGesture()
                   && m_drawing.clip()->revision != m_drawing.gestureRevision()) {
            m_drawing.cancelGesture();
            changes |= Change::drawing;
        }
    }
    emit changed(changes);
}

// Time reaches the views through the notifier instead of changed(), so a running clock does not
// announce a change of the match at every tick.
void Workspace::publishMatchTime()
{
    m_matchTimeNotifier.publish(matchTime());
}

void Workspace::showNotice(LocalText text)
{
    m_notices.show(std::move(text));
}

void Workspace::showSaveProblem()
{
    if (const auto &problem = m_autosave.problem()) {
        m_notices.setWarning(saveWarning(*problem));
    } else if (m_notices.hasWarning()) {
        // The all-clear is tied to a visible warning; an ordinary save that follows no failure
        // says nothing.
        m_notices.setWarning({});
        showNotice(localText(CoreTexts::savedAgain));
    }
}

// Callers must return at once on true. The notice depends on why the match is not ready: a switch
// to another match, or the reopening at start.
bool Workspace::refusedWhileReopening()
{
    if (!isReopening())
        return false;
    requestFocus();
    showNotice(localText(m_openingOtherMatch ? CoreTexts::openingOtherMatch
                                             : CoreTexts::openingLastMatch));
    return true;
}

// ---- clock and presses

void Workspace::toggleClock()
{
    if (refusedWhileReopening())
        return;
    commit(Change::clock | Change::video | Change::focus, [&] {
        // With a video the clock follows the player, so the stopwatch and its ticker are left
        // alone. The ticker runs for the stopwatch only.
        if (m_match.clock().video()) {
            m_transport.endShuttle();
            m_transport.togglePlayPause();
        } else if (m_match.clock().stopwatchRunning()) {
            m_match.clock().stopStopwatch();
            m_ticker.stop();
            // The ticker reports every 100 ms. A stopwatch stopped at 12.37 s may have been
            // reported last at 12.30 s, so the exact time is published once more.
            publishMatchTime();
        } else {
            m_match.clock().startStopwatch();
            m_ticker.start();
        }
    });
}

void Workspace::pressButton(const QString &buttonId)
{
    if (refusedWhileReopening())
        return;
    // Read once, so the check and the clip use the same time. Only a standing clock at exactly 0
    // refuses the press; one paused at 5:00 takes it.
    const Micros t = matchTime();
    if (!isRunning() && t == Micros{0}) {
        requestFocus();
        showNotice(localText(CoreTexts::startClockFirst));
        return;
    }
    commit(Change::clips | Change::focus, [&] { m_match.press(buttonId, t); });
    m_flash.flash(buttonId);
}

void Workspace::allOff()
{
    if (refusedWhileReopening())
        return;
    commit(Change::clips | Change::focus, [&] { m_match.closeAll(matchTime()); });
}

// ---- undo and redo

void Workspace::undo()
{
    if (refusedWhileReopening())
        return;
    // In the editor the board's changes are undone; the match holds no clips there.
    if (tab() == WorkspaceTab::board) {
        m_boardEditor.undo();
        return;
    }
    commit(Change::clips | Change::selection, [&] {
        const Match::Step step = m_match.undo();
        // An undone reset puts a stopped stopwatch back where the match stood.
        if (step.resetTime && !clock().video() && !clock().stopwatchRunning()) {
            // This nested commit adds Change::clock to the announcement only when a reset was
            // undone. A reset made at 31:00 puts a stopped stopwatch back to 31:00; a running one
            // keeps its own time, and with a video the player decides.
            commit(Change::clock, [&] { m_match.clock().resetTo(*step.resetTime); });
            publishMatchTime();
        }
        showNotice(step.notice);
    });
}

void Workspace::redo()
{
    if (refusedWhileReopening())
        return;
    if (tab() == WorkspaceTab::board) {
        m_boardEditor.redo();
        return;
    }
    commit(Change::clips | Change::selection, [&] { showNotice(m_match.redo().notice); });
}

// ---- the saved match

std::string Workspace::encodeSnapshot() const
{
    std::string out;
    encodeSnapshotInto(out);
    return out;
}

// While a stored video is remembered, its path and offset are written if no video or that same
// file is open. With A stored at 90 s and nothing open, A and 90 s are saved; with B open, B and
// the clock's present offset are saved.
void Workspace::encodeSnapshotInto(std::string &out) const
{
    const QString open = videoPath();
    if (m_storedVideo && (open.isEmpty() || open == m_storedVideo->path))
        m_match.encodeSnapshot(out, m_storedVideo->path, m_storedVideo->syncOffset);
    else
        m_match.encodeSnapshot(
            out, open.isEmpty() ? std::nullopt : std::optional(open), syncOffset());
}

void Workspace::saveMatchNow()
{
    if (!m_closed)
        m_autosave.saveNow();
}

// ---- selection and clip editing

void Workspace::editClips(const std::function<EditOutcome(MatchRegister &, Selection &)> &change)
{
    if (LocalText notice = m_match.edit(change))
        showNotice(std::move(notice));
}

void Workspace::selectClip(const TagEventPtr &event)
{
    commit(Change::selection | Change::focus, [&] { m_match.select(event); });
}

void Workspace::narrowClips(QString key, CountedText title, const std::vector<TagEventPtr> &clips)
{
    commit(Change::selection, [&] {
        // An empty list is allowed: it narrows to no clips and passes a null clip as the one to
        // select.
        m_match.narrowTo({std::move(key), std::move(title), {clips.begin(), clips.end()}},
                         clips.empty() ? TagEventPtr() : clips.front());
    });
    // The selection is read back instead of using the front of the list, so the video goes to the
    // clip the match really selected.
    if (const TagEventPtr &first = selection().selected(); first && hasVideo())
        startDetached(seekToMatchTime(first->start));
}

void Workspace::clearNarrowing()
{
    commit(Change::selection | Change::focus, [&] { m_match.clearNarrowing(); });
}

void Workspace::setClipFilter(ClipFilter filter)
{
    if (filter != selection().filter())
        commit(Change::selection, [&] { m_match.setClipFilter(filter); });
}

void Workspace::setPicked(std::set<TagEventPtr> picked, const TagEventPtr &anchor)
{
    commit(Change::selection | Change::focus,
           [&] { m_match.setPicked(std::move(picked), anchor); });
}

void Workspace::markIn()
{
    commit(Change::clips | Change::selection | Change::focus, [&] {
        editClips([now = matchTime()](MatchRegister &r, Selection &s) {
            return ClipEditing::markIn(r, s, now);
        });
    });
}

void Workspace::markOut()
{
    commit(Change::clips | Change::selection | Change::focus, [&] {
        editClips([now = matchTime()](MatchRegister &r, Selection &s) {
            return ClipEditing::markOut(r, s, now);
        });
    });
}

// The member pointer picks the clip's start or end. Nothing is edited here; going through
// editClips() lets whatever notice requireSelection() leaves in the outcome reach the analyst.
void Workspace::goToSelectedEdge(Micros TagEvent::*edge)
{
    commit(Change::selection | Change::focus, [&] {
        editClips([this, edge](MatchRegister &r, Selection &s) {
            EditOutcome outcome;
            if (const TagEventPtr clip = ClipEditing::requireSelection(r, s, outcome))
                startDetached(seekToMatchTime((*clip).*edge));
            return outcome;
        });
    });
}

void Workspace::goToIn()
{
    goToSelectedEdge(&TagEvent::start);
}

void Workspace::goToOut()
{
    goToSelectedEdge(&TagEvent::end);
}

// Null is accepted, so previousClip() and nextClip() can pass on their search result unchecked.
// The commit in selectClip() merges into this one and adds the focus.
void Workspace::goToClip(const TagEventPtr &clip)
{
    if (!clip)
        return;
    commit(Change::selection, [&] {
        selectClip(clip);
        startDetached(seekToMatchTime(clip->start));
    });
}

void Workspace::previousClip()
{
    goToClip(ClipEditing::previousClip(matchRegister(), matchTime()));
}

void Workspace::nextClip()
{
    goToClip(ClipEditing::nextClip(matchRegister(), matchTime()));
}

void Workspace::moveClipToCategory(const TagEventPtr &event, const QString &category)
{
    commit(Change::clips | Change::selection | Change::focus, [&] {
        // These checks stand inside the commit, so a move that is turned down still gives the
        // keyboard back to the workspace.
        if (!inMatch(event) || !matchRegister().isCategory(category))
            return;
        editClips([&](MatchRegister &r, Selection &s) {
            return ClipEditing::moveToCategory(r, s, event, category);
        });
    });
}

void Workspace::pressRating(const TagEventPtr &event, int rating)
{
    commit(Change::clips | Change::focus, [&] {
        if (!inMatch(event))
            return;
        const int rated = ClipEditing::toggledRating(event->rating, rating);
        editClips([&](MatchRegister &r, Selection &) {
            // The empty optional is the star, about which this press says nothing; toggleStar()
            // leaves out the rating in the same way.
            return EditOutcome{ClipEditing::setMarks(r, event, rated, std::nullopt), {}};
        });
    });
}

void Workspace::toggleStar(const TagEventPtr &event)
{
    commit(Change::clips | Change::focus, [&] {
        if (!inMatch(event))
            return;
        editClips([&](MatchRegister &r, Selection &) {
            return EditOutcome{ClipEditing::setMarks(r, event, std::nullopt, !event->starred), {}};
        });
    });
}

void Workspace::editNote(const TagEventPtr &event)
{
    if (!inMatch(event))
        return;
    // Asked before the commit opens: inside it, changes made while the dialog is up would merge
    // into this operation and be announced only after the answer. A prompt that was not installed
    // counts as a cancelled dialog.
    const auto answer = m_prompts.askNote ? m_prompts.askNote(event->note) : std::nullopt;
    commit(Change::clips | Change::focus, [&] {
        // The dialog ran an event loop: the workspace may have closed or the clip gone meanwhile.
        if (!answer || m_closed || !inMatch(event))
            return;
        editClips([&](MatchRegister &r, Selection &) {
            return EditOutcome{ClipEditing::setNote(r, event, *answer), {}};
        });
    });
}

void Workspace::editLabels(const TagEventPtr &event)
{
    if (!inMatch(event))
        return;
    const QStringList onClip = ClipEditing::labelIdsOn(*event);
    const QSet<QString> initial(onClip.begin(), onClip.end());
    const auto answer = m_prompts.askLabels ? m_prompts.askLabels(event, initial) : std::nullopt;
    commit(Change::clips | Change::focus, [&] {
        if (!answer || m_closed || !inMatch(event))
            return;
        try {
            editClips([&](MatchRegister &r, Selection &) {
                return EditOutcome{ClipEditing::setLabels(r, event, *answer), {}};
            });
        } catch (const std::logic_error &) {
            // A label taken off the board while the dialog was open.
            showNotice(localText(CoreTexts::stepSkipped));
        }
    });
}

void Workspace::deleteClips()
{
    commit(Change::clips | Change::selection | Change::focus,
           [&] { editClips(ClipEditing::deleteClips); });
}

void Workspace::deleteClip(const TagEventPtr &event)
{
    commit(Change::clips | Change::selection | Change::focus, [&] {
        if (!inMatch(event))
            return;
        // The deletion works on the selection, so the clip is selected first and other picked
        // clips are not meant to go with it.
        m_match.select(event);
        editClips(ClipEditing::deleteClips);
    });
}

void Workspace::resetMatch()
{
    if (refusedWhileReopening())
        return;
    const int tagCount = static_cast<int>(matchRegister().events().size());
    // A match without tags is reset without a question. With 12 tags the prompt is asked with 12,
    // and a missing prompt counts as a no, so tags are not dropped unasked.
    if (tagCount > 0 && !(m_prompts.confirmReset && m_prompts.confirmReset(tagCount))) {
        requestFocus();
        return;
    }
    // The prompt may have let the workspace close in the meantime.
    if (m_closed)
        return;
    commit(Change::clips | Change::selection | Change::clock | Change::focus, [&] {
        applyReset();
        if (tagCount > 0)
            showNotice(localText(CoreTexts::allTagsDeleted));
    });
}

void Workspace::applyReset()
{
    // Taken before anything moves: the seek and the reset both change the match time, and the undo
    // step needs the time from before.
    const Micros now = matchTime();
    if (MatchVideo *video = m_match.clock().video()) {
        video->pause();
        // The sync offset is where match time 0 lies in the video: with an offset of 90 s the
        // player goes to 90 s, not to the start of the file.
        video->seekTo(clock().syncOffset());
    }
    m_ticker.stop();
    m_match.reset(now);
    publishMatchTime();
}

// ---- video time

QString Workspace::videoPath() const
{
    return m_match.clock().video() ? m_match.clock().video()->filePath() : QString();
}

// ---- board

bool Workspace::canEdit() const
{
    // Without a video the stopwatch must also stand at 0: at 0:05 it locks the board even with no
    // tags. With a video open the match time does not matter.
    return matchRegister().events().empty() && (clock().video() || matchTime() == Micros{0});
}

bool Workspace::selectTab(WorkspaceTab tab)
{
    // A board edited now would be replaced by the stored one.
    if (tab == WorkspaceTab::board && m_tab != WorkspaceTab::board && refusedWhileReopening())
        return false;
    return commit(Change::tab | Change::board | Change::focus, [&] {
        // Only entering the board tab from another one is guarded. Leaving it, or choosing it
        // again while it is open, goes through even when canEdit() is false.
        if (tab == WorkspaceTab::board && m_tab != WorkspaceTab::board && !canEdit()) {
            showNotice(localText(WorkspaceTexts::boardLocked));
            return false;
        }
        m_tab = tab;
        // Every accepted choice of a tab drops the selected button, including choosing the current
        // tab again.
        m_boardEditor.forgetSelection();
        return true;
    });
}

QCoro::Task<void> Workspace::exportBoard(QString path)
{
    return m_boardEditor.exportBoard(std::move(path));
}

QCoro::Task<void> Workspace::importBoard(QString path)
{
    return m_boardEditor.importBoard(std::move(path));
}

int Workspace::tagButtonCount() const
{
    // Counts the category buttons alone; buttons of another kind on the board are left out.
    return static_cast<int>(
        std::count_if(board().buttons.begin(), board().buttons.end(), [](const ButtonDef &button) {
            return button.kind == ButtonKind::category;
        }));
}
