// Reopening the saved match after the window's first frame.
#include "workspace/Workspace.h"

#include "core/CoreTexts.h"
#include "core/MatchFile.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
std::optional<MatchFile> readMatchFile(const MatchStore &store)
{
    const auto text = store.readText();
    return text ? MatchFile::parse(*text) : std::nullopt;
}
} // namespace

void Workspace::restoreStoredMatch(const MatchFile &file)
{
    commit(Change::board | Change::clips | Change::selection | Change::clock, [&] {
        if (!m_match.restore(file))
            return;
        m_ticker.stop();
        publishMatchTime();
    });
}

QCoro::Task<void> Workspace::reopenLastMatch()
{
    QPointer<Workspace> self(this);
    const MatchStore store = m_autosave.store();
    // Named rather than awaited in place: GCC 12 can destroy the pieces of a temporary future
    // awaited in place twice (seen with a board file's lambda).
    QFuture<std::optional<MatchFile>> reading = QtConcurrent::run(readMatchFile, store);
    const std::optional<MatchFile> file = co_await reading;
    if (!self || m_closed)
        co_return;

    bool videoStored = false;
    bool videoReopened = false;
    if (file) {
        restoreStoredMatch(*file);
        if (file->videoPath) {
            videoStored = true;
            const QString path = *file->videoPath;
            if (!QFileInfo(path).isFile()) {
                showNotice(
                    localText(CoreTexts::videoMissing, {{"name", QFileInfo(path).fileName()}}));
            } else {
                co_await loadVideo(path, true);
                if (!self || m_closed)
                    co_return;
                videoReopened = videoPath() == path;
                if (videoReopened) {
                    commit(Change::clock, [&] { m_match.clock().setSyncOffset(file->syncOffset); });
                    co_await seekToMatchTime(file->clock);
                    if (!self || m_closed)
                        co_return;
                }
            }
        }
    }

    const auto count = static_cast<long long>(matchRegister().events().size());
    if ((!videoStored || videoReopened) && count > 0)
        showNotice(localText(CoreTexts::reopened, count));
    m_autosave.markRestored(encodeSnapshot());
}
