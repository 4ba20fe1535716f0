#include "core/Autosave.h"
#include "app/StartDetached.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

Autosave::Autosave(MatchStore store, std::function<std::string()> encodeSnapshot, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_encodeSnapshot(std::move(encodeSnapshot))
{
    connect(&m_timer, &QTimer::timeout, this, [this] { startDetached(tick()); });
}

Autosave::~Autosave()
{
    // The worker touches only its own copy of the store, but the process may be about to end.
    m_inFlight.waitForFinished();
}

void Autosave::markRestored(std::string snapshotText)
{
    m_lastSavedText = std::move(snapshotText);
    m_restoreDone = true;
}

void Autosave::start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void Autosave::stop()
{
    m_timer.stop();
}

QCoro::Task<void> Autosave::tick()
{
    if (!m_restoreDone || m_saving)
        co_return;
    std::string text = m_encodeSnapshot();
    if (text == m_lastSavedText)
        co_return;

    m_saving = true;
    const quint64 immediateSavesBefore = m_immediateSaves;
    m_inFlight = QtConcurrent::run(
        [store = m_store, text] { return store.writeInBackgroundThread(text); });
    QPointer<Autosave> self(this);
    const bool ok = co_await m_inFlight;
    if (!self)
        co_return;
    m_saving = false;
    if (ok && m_immediateSaves == immediateSavesBefore) {
        m_lastSavedText = std::move(text);
        emit saved();
    }
}

void Autosave::saveNow()
{
    if (!m_restoreDone)
        return;
    if (m_saving) {
        // Whatever the background write put in place is unknown here: write regardless.
        m_inFlight.waitForFinished();
        m_lastSavedText.clear();
    }
    ++m_immediateSaves;
    std::string text = m_encodeSnapshot();
    if (text == m_lastSavedText)
        return;
    if (m_store.writeImmediately(text)) {
        m_lastSavedText = std::move(text);
        emit saved();
    }
}
