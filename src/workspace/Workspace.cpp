#include "workspace/Workspace.h"

#include "board/DefaultBoard.h"
#include "core/ClipEditing.h"
#include "core/CoreTexts.h"
#include "core/MatchFile.h"
#include "core/MatchVideo.h"
#include "workspace/WorkspaceTexts.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <stdexcept>

Workspace::Workspace(MatchStore store, MatchClock::Now now, QObject *parent)
    : QObject(parent)
    , m_board(defaultBoard())
    , m_register(std::make_unique<MatchRegister>(m_board))
    , m_clock(std::move(now))
    , m_autosave(std::move(store), [this] { return encodeSnapshot(); })
{
    m_ticker.setInterval(kTickerMs);
    m_reverseTimer.setInterval(kReverseTickMs);
    connect(&m_reverseTimer, &QTimer::timeout, this, &Workspace::reverseTick);
    connect(&m_ticker, &QTimer::timeout, this, &Workspace::publishMatchTime);
    connect(&m_matchTimeNotifier, &MatchTimeNotifier::changed, this, &Workspace::followTheClock);
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &Workspace::saveMatchNow);
    m_runningHook = UpdaterHooks::addRunningQuery([this] { return isRunning(); });
    m_restartHook = UpdaterHooks::addBeforeRestart([this] { saveMatchNow(); });
    m_autosave.start();
}

Workspace::~Workspace()
{
    close();
}

void Workspace::close()
{
    if (m_closed)
        return;
    saveMatchNow();
    UpdaterHooks::removeRunningQuery(m_runningHook);
    UpdaterHooks::removeBeforeRestart(m_restartHook);
    m_autosave.stop();
    m_ticker.stop();
    m_reverseTimer.stop();
    m_flash.stop();
    m_notices.dismiss();
    m_closed = true;
    // The player goes with the workspace; the clock must not keep pointing at it.
    m_clock.detachVideo();
    if (m_video)
        emit videoReleasing();
    m_video.reset();
}

void Workspace::publishMatchTime()
{
    m_matchTimeNotifier.publish(matchTime());
}

void Workspace::showNotice(LocalText text)
{
    m_notices.show(std::move(text));
}

// ---- clock and presses

void Workspace::toggleClock()
{
    update([&] {
        if (MatchVideo *video = m_clock.video()) {
            endShuttle();
            video->togglePlayPause();
        } else if (m_clock.stopwatchRunning()) {
            m_clock.stopStopwatch();
            m_ticker.stop();
            publishMatchTime();
        } else {
            m_clock.startStopwatch();
            m_ticker.start();
        }
    });
    emit focusRequested();
}

void Workspace::pressButton(const QString &buttonId)
{
    emit focusRequested();
    const Micros t = matchTime();
    if (!isRunning() && t == Micros{0}) {
        showNotice(localText(CoreTexts::startClockFirst));
        return;
    }
    const auto countBefore = m_register->events().size();
    update([&] { m_register->press(buttonId, t); });
    const auto &events = m_register->events();
    if (events.size() > countBefore)
        pushUndo(AddedClips{
            {events.begin() + static_cast<std::ptrdiff_t>(countBefore), events.end()}, {}});
    m_flash.flash(buttonId);
}

void Workspace::allOff()
{
    update([&] { m_register->closeAll(matchTime()); });
    emit focusRequested();
}

// ---- undo and redo

void Workspace::pushUndo(UndoRecord record)
{
    m_history.push(std::move(record));
}

void Workspace::undo()
{
    auto record = m_history.takeUndo();
    if (!record) {
        showNotice(localText(CoreTexts::nothingToUndo));
        return;
    }
    bool applied = true;
    update([&] {
        try {
            undoRecord(*record, *m_register);
        } catch (const std::logic_error &) {
            // The record outlived a board change and no longer fits the register: it is dropped.
            applied = false;
        }
        m_selection.repair(*m_register);
        const auto *reset = std::get_if<ResetMatch>(&*record);
        if (applied && reset && !m_clock.video() && !m_clock.stopwatchRunning()) {
            m_clock.resetTo(reset->time);
            publishMatchTime();
        }
    });
    if (!applied)
        return;
    m_history.pushRedo(std::move(*record));
    showNotice(localText(CoreTexts::undone));
}

void Workspace::redo()
{
    auto record = m_history.takeRedo();
    if (!record) {
        showNotice(localText(CoreTexts::nothingToRedo));
        return;
    }
    bool applied = true;
    update([&] {
        try {
            redoRecord(*record, *m_register);
        } catch (const std::logic_error &) {
            applied = false;
        }
        m_selection.repair(*m_register);
    });
    if (!applied)
        return;
    m_history.pushUndoKeepingRedo(std::move(*record));
    showNotice(localText(CoreTexts::redone));
}

// ---- the saved match

std::string Workspace::encodeSnapshot() const
{
    std::optional<QString> video;
    if (m_clock.video())
        video = m_clock.video()->filePath();
    return MatchFile::encode(
        {m_board, m_register->events(), matchTime(), m_clock.syncOffset(), std::move(video)});
}

void Workspace::saveMatchNow()
{
    if (!m_closed)
        m_autosave.saveNow();
}

// ---- selection and clip editing

void Workspace::finishEdit(EditOutcome outcome)
{
    if (outcome.record)
        pushUndo(std::move(*outcome.record));
    if (outcome.notice)
        showNotice(std::move(outcome.notice));
    emit focusRequested();
}

void Workspace::selectClip(const TagEventPtr &event)
{
    update([&] { m_selection.select(event); });
    emit focusRequested();
}

void Workspace::setPicked(std::set<TagEventPtr> picked, const TagEventPtr &anchor)
{
    update([&] { m_selection.setPicked(std::move(picked), anchor); });
    emit focusRequested();
}

void Workspace::markIn()
{
    EditOutcome outcome;
    update([&] { outcome = ClipEditing::markIn(*m_register, m_selection, matchTime()); });
    finishEdit(std::move(outcome));
}

void Workspace::markOut()
{
    EditOutcome outcome;
    update([&] { outcome = ClipEditing::markOut(*m_register, m_selection, matchTime()); });
    finishEdit(std::move(outcome));
}

void Workspace::goToSelectedEdge(Micros TagEvent::*edge)
{
    EditOutcome outcome;
    TagEventPtr clip;
    update([&] { clip = ClipEditing::requireSelection(*m_register, m_selection, outcome); });
    if (clip)
        seekToMatchTime((*clip).*edge);
    finishEdit(std::move(outcome));
}

void Workspace::goToIn()
{
    goToSelectedEdge(&TagEvent::start);
}

void Workspace::goToOut()
{
    goToSelectedEdge(&TagEvent::end);
}

void Workspace::goToClip(const TagEventPtr &clip)
{
    if (!clip)
        return;
    selectClip(clip);
    seekToMatchTime(clip->start);
}

void Workspace::previousClip()
{
    goToClip(ClipEditing::previousClip(*m_register, matchTime()));
}

void Workspace::nextClip()
{
    goToClip(ClipEditing::nextClip(*m_register, matchTime()));
}

void Workspace::moveClipToCategory(const TagEventPtr &event, const QString &category)
{
    EditOutcome outcome;
    update(
        [&] { outcome = ClipEditing::moveToCategory(*m_register, m_selection, event, category); });
    finishEdit(std::move(outcome));
}

void Workspace::pressRating(const TagEventPtr &event, int rating)
{
    EditOutcome outcome;
    update([&] {
        outcome.record = ClipEditing::setMarks(
            event, ClipEditing::toggledRating(event->rating, rating), std::nullopt);
    });
    finishEdit(std::move(outcome));
}

void Workspace::toggleStar(const TagEventPtr &event)
{
    EditOutcome outcome;
    update([&] { outcome.record = ClipEditing::setMarks(event, std::nullopt, !event->starred); });
    finishEdit(std::move(outcome));
}

void Workspace::editNote(const TagEventPtr &event)
{
    const auto answer = m_prompts.askNote ? m_prompts.askNote(event->note) : std::nullopt;
    // The dialog ran an event loop: the clip may have gone meanwhile.
    if (!answer || !m_register->contains(event)) {
        emit focusRequested();
        return;
    }
    EditOutcome outcome;
    update([&] { outcome.record = ClipEditing::setNote(event, *answer); });
    finishEdit(std::move(outcome));
}

void Workspace::editLabels(const TagEventPtr &event)
{
    const QStringList onClip = ClipEditing::labelIdsOn(*event);
    const QSet<QString> initial(onClip.begin(), onClip.end());
    const auto answer = m_prompts.askLabels ? m_prompts.askLabels(event, initial) : std::nullopt;
    if (!answer || !m_register->contains(event)) {
        emit focusRequested();
        return;
    }
    EditOutcome outcome;
    update([&] { outcome.record = ClipEditing::setLabels(*m_register, event, *answer); });
    finishEdit(std::move(outcome));
}

void Workspace::deleteClips()
{
    EditOutcome outcome;
    update([&] { outcome = ClipEditing::deleteClips(*m_register, m_selection); });
    finishEdit(std::move(outcome));
}

void Workspace::deleteClip(const TagEventPtr &event)
{
    EditOutcome outcome;
    update([&] {
        m_selection.select(event);
        outcome = ClipEditing::deleteClips(*m_register, m_selection);
    });
    finishEdit(std::move(outcome));
}

void Workspace::resetMatch()
{
    const int tagCount = static_cast<int>(m_register->events().size());
    if (tagCount > 0 && !(m_prompts.confirmReset && m_prompts.confirmReset(tagCount))) {
        emit focusRequested();
        return;
    }
    applyReset();
    if (tagCount > 0)
        showNotice(localText(CoreTexts::allTagsDeleted));
    emit focusRequested();
}

void Workspace::applyReset()
{
    ResetMatch record{m_register->events(), matchTime()};
    if (MatchVideo *video = m_clock.video()) {
        video->pause();
        video->seekTo(m_clock.syncOffset());
    }
    update([&] {
        m_ticker.stop();
        m_clock.resetTo(Micros{0});
        publishMatchTime();
        m_register->clear();
        m_selection.clear();
    });
    if (!record.events.empty())
        pushUndo(std::move(record));
}

// ---- video time

QString Workspace::videoPath() const
{
    return m_clock.video() ? m_clock.video()->filePath() : QString();
}

// ---- board

bool Workspace::canEdit() const
{
    return m_register->events().empty() && (m_clock.video() || matchTime() == Micros{0});
}

bool Workspace::selectTab(WorkspaceTab tab)
{
    if (tab == WorkspaceTab::board && m_tab != WorkspaceTab::board && !canEdit()) {
        showNotice(localText(WorkspaceTexts::boardLocked));
        return false;
    }
    update([&] {
        m_tab = tab;
        m_selectedButtonId.clear();
    });
    emit focusRequested();
    return true;
}

void Workspace::selectButton(const QString &id)
{
    update([&] { m_selectedButtonId = id; });
    emit focusRequested();
}

void Workspace::setButtonBounds(const QString &id, const QRectF &bounds)
{
    ButtonDef *button = findButton(m_board, id);
    if (!button || button->bounds == bounds)
        return;
    editBoardLook([&](Board &) { button->bounds = bounds; });
}

void Workspace::setBoard(Board board)
{
    update([&] {
        m_board = std::move(board);
        m_register = std::make_unique<MatchRegister>(m_board);
        m_selection.clear();
    });
}

void Workspace::rebuildRegister()
{
    editButtons([](Board &) {});
}
