#pragma once

#include "core/MatchStore.h"

#include <QFuture>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace QCoro {
template<typename T>
class Task;
}

// Keeps "match.json" in step with the workspace: a tick every second writes the snapshot in the
// background when its text changed; saveNow() writes at once. Nothing is written before the
// stored match was restored, so a slow reopen can never overwrite it with an empty match.
class Autosave : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;

    Autosave(MatchStore store,
             std::function<std::string()> encodeSnapshot,
             QObject *parent = nullptr);
    ~Autosave() override;

    const MatchStore &store() const { return m_store; }

    // Restoring has finished and this is what the file now stands for.
    void markRestored(std::string snapshotText);
    bool restoreDone() const { return m_restoreDone; }
    const std::string &lastSavedText() const { return m_lastSavedText; }

    void start(int intervalMs = kIntervalMs);
    void stop();

    QCoro::Task<void> tick();
    // Synchronous; waits for a background write still under way so that the newest snapshot is
    // the last one renamed into place.
    void saveNow();

signals:
    // A write finished; lastSavedText() is what it put in place.
    void saved();

private:
    MatchStore m_store;
    std::function<std::string()> m_encodeSnapshot;
    QTimer m_timer;
    QFuture<bool> m_inFlight;
    std::string m_lastSavedText;
    bool m_restoreDone = false;
    bool m_saving = false;
    // Bumped by every immediate save, so that a background write that finishes later does not
    // claim to be the newest text on disk.
    quint64 m_immediateSaves = 0;
};
