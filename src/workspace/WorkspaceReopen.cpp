// Reopening the saved match after the window's first frame.
#include "workspace/Workspace.h"

#include "core/CoreTexts.h"
#include "core/MatchReading.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

void Workspace::restoreStoredMatch(MatchReading &reading)
{
    // Everything the notices need is taken before the match moves into the room.
    const bool keepAside = reading.mustKeepAside();
    const bool somethingRead = reading.match.has_value();
    LocalText buttonsAdded = reading.buttonsAddedText();
    if (keepAside)
        m_keptAsideNotice = reading.keptAsideNotice();

    commit(Change::board | Change::clips | Change::selection | Change::clock, [&] {
        if (!reading.match)
            return;
        if (reading.match->videoPath)
            m_storedVideo = StoredVideo{*reading.match->videoPath, reading.match->syncOffset};
        m_match.restore(std::move(*reading.match));
        m_ticker.stop();
        publishMatchTime();
    });
    // From here on the analyst's presses belong to the restored match and are saved with it.
    // What could be read of a file kept aside is written at once, so the next start opens it.
    m_autosave.adoptSpareMemory(std::move(reading.spareText));
    if (keepAside)
        m_autosave.markRestored(somethingRead ? std::string() : encodeSnapshot(),
                                Autosave::StoredFile::mustBeKeptAside);
    else if (reading.clipsSwitchedOff)
        // The file still calls them running: an empty text makes the first tick write it.
        m_autosave.markRestored(std::string());
    else
        m_autosave.markRestored(somethingRead ? std::move(reading.snapshotText) : encodeSnapshot());
    if (buttonsAdded)
        m_notices.showLasting(std::move(buttonsAdded));
}

bool Workspace::restoreVersion(RestoredMatch version)
{
    bool undoable = false;
    commit(Change::board | Change::clips | Change::selection, [&] {
        m_timeline.cancelTrim();
        undoable = m_match.replaceClips(version.events);
        if (!undoable) {
            // Its clips need its own board; the clock goes on where it is.
            version.clock = matchTime();
            m_match.restore(std::move(version));
            m_match.forgetHistory();
            m_boardEditor.forgetHistory();
        }
    });
    return undoable;
}

QCoro::Task<void> Workspace::reopenAfterSwitch()
{
    QPointer<Workspace> self(this);
    commit(Change::clips | Change::selection | Change::clock | Change::video, [&] {
        m_match.forgetHistory();
        m_storedVideo.reset();
        m_keptAsideNotice = nullptr;
        m_timeline.cancelTrim();
        // What was said of the match left no longer applies.
        m_notices.dismiss();
        m_notices.closeLasting();
    });
    co_await m_transport.putVideoAway();
    if (!self || m_closed)
        co_return;
    co_await reopenLastMatch();
    if (self)
        m_openingOtherMatch = false;
}

QCoro::Task<void> Workspace::reopenLastMatch()
{
    QPointer<Workspace> self(this);
    // Named rather than awaited in place: GCC 12 can destroy the pieces of a temporary future
    // awaited in place twice (seen with a board file's lambda).
    // Shared, because a future hands out copies of its result, and a large match is far too big to
    // copy on the UI thread.
    QFuture<std::shared_ptr<MatchReading>> reading = QtConcurrent::run(
        [](const MatchStore &store, const QString &matchId) {
            return std::make_shared<MatchReading>(readStoredMatch(store, matchId));
        },
        m_autosave.store(),
        m_match.matchId());
    const std::shared_ptr<MatchReading> shared = co_await reading;
    MatchReading &found = *shared;
    if (!self || m_closed)
        co_return;
    const Micros storedClock = found.match ? found.match->clock : Micros{0};
    restoreStoredMatch(found);

    const bool videoStored = m_storedVideo.has_value();
    bool videoReopened = false;
    if (videoStored) {
        const StoredVideo stored = *m_storedVideo;
        if (!QFileInfo(stored.path).isFile()) {
            showNotice(
                localText(CoreTexts::videoMissing, {{"name", QFileInfo(stored.path).fileName()}}));
        } else {
            co_await loadVideo(stored.path, true);
            if (!self || m_closed)
                co_return;
            videoReopened = videoPath() == stored.path;
            if (videoReopened) {
                commit(Change::clock, [&] { m_match.clock().setSyncOffset(stored.syncOffset); });
                co_await seekToMatchTime(storedClock);
                if (!self || m_closed)
                    co_return;
            }
        }
    }
    const auto count = static_cast<long long>(matchRegister().events().size());
    if ((!videoStored || videoReopened) && count > 0)
        showNotice(localText(CoreTexts::reopened, count));
    emit reopened();
}
