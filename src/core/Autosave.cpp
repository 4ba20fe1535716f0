/*
 * Writes the match's text when it changed and keeps track of which text the disk holds. tick()
 * writes on a worker thread and saveNow() on the caller's; both first need the restore done and
 * the old file out of the way, then take their text from changedSnapshot(). settle() records the
 * result, unless an immediate save or a suspend() overtook the background write. Text buffers
 * circulate between m_spare and m_lastSavedText, so their memory is reused.
 */
#include "core/Autosave.h"
#include "app/StartDetached.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

Autosave::Autosave(MatchStore store, Encoder encodeSnapshot, QObject *parent)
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

void Autosave::markRestored(std::string snapshotText, StoredFile stored)
{
    m_lastSavedText = std::move(snapshotText);
    m_restoreDone = true;
    m_keepAsidePending = stored == StoredFile::mustBeKeptAside;
    // The result can be ignored: after a failure m_keepAsidePending stays set, and tick() and
    // saveNow() try again before they write.
    storedFileOutOfTheWay();
}

void Autosave::adoptSpareMemory(std::string memory)
{
    if (memory.capacity() > m_spare.capacity())
        m_spare = std::move(memory);
}

bool Autosave::storedFileOutOfTheWay()
{
    if (!m_keepAsidePending)
        return true;
    auto kept = m_store.keepAside(QDateTime::currentDateTime());
    if (const auto *problem = std::get_if<SaveProblem>(&kept)) {
        setProblem(*problem);
        return false;
    }
    m_keepAsidePending = false;
    setProblem(std::nullopt);
    emit keptAside(std::get<QString>(kept));
    return true;
}

// Listeners hear of changes only, so a write failing for the same reason at every tick is
// announced once.
void Autosave::setProblem(std::optional<SaveProblem> problem)
{
    if (problem == m_problem)
        return;
    m_problem = std::move(problem);
    emit problemChanged();
}

void Autosave::suspend()
{
    if (m_saving)
        m_inFlight.waitForFinished();
    // The write that just finished must not claim the disk once writing resumes.
    ++m_immediateSaves;
    m_restoreDone = false;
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
    // The order matters: the stored file is not touched before the restore is done or while a
    // write is under way. A change made during a long write is picked up by a later tick.
    if (!m_restoreDone || m_saving || !storedFileOutOfTheWay())
        co_return;
    std::optional<std::string> changed = changedSnapshot();
    if (!changed)
        co_return;
    // Shared with the writer rather than copied.
    auto text = std::make_shared<std::string>(std::move(*changed));

    m_saving = true;
    // If this is 4 and saveNow() runs during the write, the count is 5 on return and the result
    // below is not settled.
    const quint64 immediateSavesBefore = m_immediateSaves;
    m_inFlight = QtConcurrent::run(
        [store = m_store, text] { return store.writeInBackgroundThread(*text); });
    QPointer<Autosave> self(this);
    const Written written = co_await m_inFlight;
    // The object may be gone after the wait; text and written belong to the coroutine, members do
    // not.
    if (!self)
        co_return;
    m_saving = false;
    if (m_immediateSaves != immediateSavesBefore) {
        m_spare = std::move(*text); // an immediate save came later and speaks for the disk
        co_return;
    }
    settle(std::move(*text), written);
}

void Autosave::saveNow()
{
    if (!m_restoreDone || !storedFileOutOfTheWay())
        return;
    if (m_saving) {
        // Whatever the background write put in place is unknown here: write regardless.
        m_inFlight.waitForFinished();
        m_lastSavedText.clear();
    }
    ++m_immediateSaves;
    std::optional<std::string> text = changedSnapshot();
    if (!text)
        return;
    const Written written = m_store.writeImmediately(*text);
    settle(std::move(*text), written);
}

// Takes the spare buffer, so a caller that gets a text must hand it back through settle() or
// m_spare to keep its memory in use.
std::optional<std::string> Autosave::changedSnapshot()
{
    std::string text = std::move(m_spare);
    m_encodeSnapshot(text);
    if (text == m_lastSavedText) {
        m_spare = std::move(text);
        return std::nullopt;
    }
    return text;
}

void Autosave::settle(std::string text, const Written &written)
{
    setProblem(written.problem);
    if (written) {
        // The new text becomes the saved one and the previous saved text becomes the spare. After
        // a failure m_lastSavedText stays as it was, so the next tick still sees a difference and
        // retries.
        m_spare = std::exchange(m_lastSavedText, std::move(text));
        emit saved();
    } else {
        m_spare = std::move(text);
    }
}
