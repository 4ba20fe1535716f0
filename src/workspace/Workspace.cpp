#include "workspace/Workspace.h"

#include "app/StartDetached.h"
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
    , m_commits([this](Changes changes) { announce(changes); })
    , m_board(defaultBoard())
    , m_register(std::make_unique<MatchRegister>(m_board))
    , m_clock(std::move(now))
    , m_autosave(std::move(store), [this] { return encodeSnapshot(); })
    , m_transport(
          m_commits,
          m_clock,
          {
              .publishMatchTime = [this] { publishMatchTime(); },
              .videoTakesTheClock = [this] { m_ticker.stop(); },
              .toggleStopwatch = [this] { toggleClock(); },
              .seekLanded = [this](Micros t) { m_timeline.view().ensureVisible(t.count() / 1e6); },
              .showNotice = [this](LocalText text) { showNotice(std::move(text)); },
              .matchHasTags = [this] { return !m_register->events().empty(); },
          })
{
    m_ticker.setInterval(kTickerMs);
    connect(&m_transport, &Transport::videoReleasing, this, &Workspace::videoReleasing);
    connect(&m_transport, &Transport::openingVideoChanged, this, &Workspace::openingVideoChanged);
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
    m_flash.stop();
    m_notices.dismiss();
    m_closed = true;
    m_transport.close();
}

void Workspace::announce(Changes changes)
{
    // A clip being trimmed that left the match ends its trim in the same announcement.
    const auto &trim = m_timeline.liveTrim();
    if (trim && !inMatch(trim->clip)) {
        m_timeline.forgetTrim();
        changes |= Change::timeline;
    }
    emit changed(changes);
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
    commit(Change::clock | Change::video | Change::focus, [&] {
        if (MatchVideo *video = m_clock.video()) {
            m_transport.endShuttle();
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
}

void Workspace::pressButton(const QString &buttonId)
{
    const Micros t = matchTime();
    if (!isRunning() && t == Micros{0}) {
        requestFocus();
        showNotice(localText(CoreTexts::startClockFirst));
        return;
    }
    commit(Change::clips | Change::focus, [&] {
        const auto countBefore = m_register->events().size();
        m_register->press(buttonId, t);
        const auto &events = m_register->events();
        if (events.size() > countBefore)
            pushUndo(AddedClips{
                {events.begin() + static_cast<std::ptrdiff_t>(countBefore), events.end()}, {}});
    });
    m_flash.flash(buttonId);
}

void Workspace::allOff()
{
    commit(Change::clips | Change::focus, [&] { m_register->closeAll(matchTime()); });
}

// ---- undo and redo

void Workspace::pushUndo(UndoRecord record)
{
    m_history.push(std::move(record));
}

bool Workspace::applyRecord(UndoRecord &record, void (*apply)(UndoRecord &, MatchRegister &))
{
    try {
        apply(record, *m_register);
    } catch (const std::logic_error &) {
        // The record outlived its clip or a board change; it changed nothing and is dropped.
        showNotice(localText(CoreTexts::stepSkipped));
        return false;
    }
    m_selection.repair(*m_register);
    return true;
}

void Workspace::undo()
{
    commit(Change::clips | Change::selection, [&] {
        auto record = m_history.takeUndo();
        if (!record) {
            showNotice(localText(CoreTexts::nothingToUndo));
            return;
        }
        if (!applyRecord(*record, undoRecord))
            return;
        const auto *reset = std::get_if<ResetMatch>(&*record);
        if (reset && !m_clock.video() && !m_clock.stopwatchRunning()) {
            commit(Change::clock, [&] { m_clock.resetTo(reset->time); });
            publishMatchTime();
        }
        m_history.pushRedo(std::move(*record));
        showNotice(localText(CoreTexts::undone));
    });
}

void Workspace::redo()
{
    commit(Change::clips | Change::selection, [&] {
        auto record = m_history.takeRedo();
        if (!record) {
            showNotice(localText(CoreTexts::nothingToRedo));
            return;
        }
        if (!applyRecord(*record, redoRecord))
            return;
        m_history.pushUndoKeepingRedo(std::move(*record));
        showNotice(localText(CoreTexts::redone));
    });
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
}

void Workspace::selectClip(const TagEventPtr &event)
{
    commit(Change::selection | Change::focus, [&] {
        if (!event || inMatch(event))
            m_selection.select(event);
    });
}

void Workspace::setPicked(std::set<TagEventPtr> picked, const TagEventPtr &anchor)
{
    commit(Change::selection | Change::focus, [&] {
        std::erase_if(picked, [this](const TagEventPtr &event) { return !inMatch(event); });
        m_selection.setPicked(std::move(picked), inMatch(anchor) ? anchor : TagEventPtr());
    });
}

void Workspace::markIn()
{
    commit(Change::clips | Change::selection | Change::focus,
           [&] { finishEdit(ClipEditing::markIn(*m_register, m_selection, matchTime())); });
}

void Workspace::markOut()
{
    commit(Change::clips | Change::selection | Change::focus,
           [&] { finishEdit(ClipEditing::markOut(*m_register, m_selection, matchTime())); });
}

void Workspace::goToSelectedEdge(Micros TagEvent::*edge)
{
    commit(Change::selection | Change::focus, [&] {
        EditOutcome outcome;
        const TagEventPtr clip = ClipEditing::requireSelection(*m_register, m_selection, outcome);
        if (clip)
            startDetached(seekToMatchTime((*clip).*edge));
        finishEdit(std::move(outcome));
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
    goToClip(ClipEditing::previousClip(*m_register, matchTime()));
}

void Workspace::nextClip()
{
    goToClip(ClipEditing::nextClip(*m_register, matchTime()));
}

void Workspace::moveClipToCategory(const TagEventPtr &event, const QString &category)
{
    commit(Change::clips | Change::selection | Change::focus, [&] {
        if (inMatch(event) && m_register->isCategory(category))
            finishEdit(ClipEditing::moveToCategory(*m_register, m_selection, event, category));
    });
}

void Workspace::pressRating(const TagEventPtr &event, int rating)
{
    commit(Change::clips | Change::focus, [&] {
        if (inMatch(event))
            pushUndo(ClipEditing::setMarks(*m_register,
                                           event,
                                           ClipEditing::toggledRating(event->rating, rating),
                                           std::nullopt));
    });
}

void Workspace::toggleStar(const TagEventPtr &event)
{
    commit(Change::clips | Change::focus, [&] {
        if (inMatch(event))
            pushUndo(ClipEditing::setMarks(*m_register, event, std::nullopt, !event->starred));
    });
}

void Workspace::editNote(const TagEventPtr &event)
{
    if (!inMatch(event))
        return;
    const auto answer = m_prompts.askNote ? m_prompts.askNote(event->note) : std::nullopt;
    commit(Change::clips | Change::focus, [&] {
        // The dialog ran an event loop: the workspace may have closed or the clip gone meanwhile.
        if (!answer || m_closed || !inMatch(event))
            return;
        if (auto record = ClipEditing::setNote(*m_register, event, *answer))
            pushUndo(std::move(*record));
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
            if (auto record = ClipEditing::setLabels(*m_register, event, *answer))
                pushUndo(std::move(*record));
        } catch (const std::logic_error &) {
            // A label taken off the board while the dialog was open.
            showNotice(localText(CoreTexts::stepSkipped));
        }
    });
}

void Workspace::deleteClips()
{
    commit(Change::clips | Change::selection | Change::focus,
           [&] { finishEdit(ClipEditing::deleteClips(*m_register, m_selection)); });
}

void Workspace::deleteClip(const TagEventPtr &event)
{
    commit(Change::clips | Change::selection | Change::focus, [&] {
        if (!inMatch(event))
            return;
        m_selection.select(event);
        finishEdit(ClipEditing::deleteClips(*m_register, m_selection));
    });
}

void Workspace::resetMatch()
{
    const int tagCount = static_cast<int>(m_register->events().size());
    if (tagCount > 0 && !(m_prompts.confirmReset && m_prompts.confirmReset(tagCount))) {
        requestFocus();
        return;
    }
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
    ResetMatch record{m_register->events(), matchTime()};
    if (MatchVideo *video = m_clock.video()) {
        video->pause();
        video->seekTo(m_clock.syncOffset());
    }
    m_ticker.stop();
    m_clock.resetTo(Micros{0});
    publishMatchTime();
    m_register->clear();
    m_selection.clear();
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
    return commit(Change::tab | Change::board | Change::focus, [&] {
        if (tab == WorkspaceTab::board && m_tab != WorkspaceTab::board && !canEdit()) {
            showNotice(localText(WorkspaceTexts::boardLocked));
            return false;
        }
        m_tab = tab;
        m_selectedButtonId.clear();
        return true;
    });
}

void Workspace::selectButton(const QString &id)
{
    commit(Change::board | Change::focus, [&] { m_selectedButtonId = id; });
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
    commit(Change::board | Change::clips | Change::selection, [&] {
        m_board = std::move(board);
        m_register = std::make_unique<MatchRegister>(m_board);
        m_selection.clear();
    });
}

int Workspace::tagButtonCount() const
{
    return static_cast<int>(
        std::count_if(m_board.buttons.begin(), m_board.buttons.end(), [](const ButtonDef &button) {
            return button.kind == ButtonKind::category;
        }));
}

void Workspace::rebuildRegister()
{
    editButtons([](Board &) {});
}
