#pragma once

#include "app/TaskDeclaration.h"
#include "core/MatchStore.h"

#include <QFuture>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

// Keeps "match.json" in step with the workspace: a tick every second writes the snapshot in the
// background when its text changed; saveNow() writes at once. Nothing is written before the
// stored match was restored, so a slow reopen can never overwrite it with an empty match, and a
// stored file that could not be read whole is moved aside before anything is written. A write that
// fails is retried at the next tick and its reason stays known until a write succeeds.
class Autosave : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;

    // Writes the match's text into the string it is given, reusing its memory.
    using Encoder = std::function<void(std::string &out)>;

    Autosave(MatchStore store, Encoder encodeSnapshot, QObject *parent = nullptr);
    ~Autosave() override;

    const MatchStore &store() const { return m_store; }

    enum class StoredFile { standsForTheMatch, mustBeKeptAside };
    // Restoring has finished and this is what the file now stands for. A file that must be kept
    // aside is moved at once, or before the first write if that fails.
    void markRestored(std::string snapshotText, StoredFile stored = StoredFile::standsForTheMatch);
    // Memory for the next snapshot's text, its pages already touched: the first tick after a large
    // match was read would otherwise fault in tens of megabytes on the UI thread.
    void adoptSpareMemory(std::string memory);
    bool restoreDone() const { return m_restoreDone; }
    const std::string &lastSavedText() const { return m_lastSavedText; }
    // Why the last write (or the move aside) failed; nothing once one succeeded.
    const std::optional<SaveProblem> &problem() const { return m_problem; }

    // Nothing is written until markRestored() or resume(): the match's file is about to hold
    // another match. A background write still under way finishes first.
    void suspend();
    // Writing goes on as before a suspend() that came to nothing.
    void resume() { m_restoreDone = true; }

    void start(int intervalMs = kIntervalMs);
    void stop();

    QCoro::Task<void> tick();
    // Synchronous; waits for a background write still under way so that the newest snapshot is
    // the last one renamed into place.
    void saveNow();

signals:
    // A write finished; lastSavedText() is what it put in place.
    void saved();
    // problem() changed: a write began to fail, failed for another reason, or worked again.
    void problemChanged();
    // The stored file that could not be read whole now has this name.
    void keptAside(const QString &fileName);

private:
    // Moves a stored file that must be kept aside; false while it is still in the way.
    bool storedFileOutOfTheWay();
    void setProblem(std::optional<SaveProblem> problem);
    // The snapshot, encoded into the spare memory; nothing when it is what the disk holds.
    std::optional<std::string> changedSnapshot();
    // A write of `text` ended: its memory becomes the spare or the last saved text.
    void settle(std::string text, const Written &written);

    MatchStore m_store;
    Encoder m_encodeSnapshot;
    QTimer m_timer;
    QFuture<Written> m_inFlight;
    std::string m_lastSavedText;
    // The memory of an earlier text, reused for the next: a fresh tens of megabytes every second
    // would stall the window on page faults.
    std::string m_spare;
    std::optional<SaveProblem> m_problem;
    bool m_restoreDone = false;
    bool m_keepAsidePending = false;
    bool m_saving = false;
    // Bumped by every immediate save, so that a background write that finishes later does not
    // claim to be the newest text on disk.
    quint64 m_immediateSaves = 0;
};
