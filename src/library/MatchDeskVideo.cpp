// The desk's side of the match video: what finds it again, and finding it when it has moved.
#include "library/MatchDesk.h"

#include "library/LibraryReasons.h"
#include "library/LibraryTexts.h"
#include "workspace/Workspace.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>

void MatchDesk::noteOpenVideo()
{
    const QString path = m_workspace.videoPath();
    const VideoSession *session = m_workspace.videoSession();
    // A file being relinked is not the match's video until the analyst has accepted it.
    if (m_switching || m_relinking || path.isEmpty() || !session
        || session->duration() <= Micros{0})
        return;
    const QFileInfo file(path);
    // A recording grows with every tick: its name is noted once, its size and length when it is
    // finished (its MP4 is noted then). Noting each tick rewrote the library's state on the
    // window's thread several times a second for the whole match.
    const std::optional<VideoFacts> &noted = m_library.openInfo().video;
    if (session->isGrowing() && noted && noted->name == file.fileName())
        return;
    m_library.noteVideo(
        {file.fileName(),
         file.size(),
         std::chrono::duration_cast<std::chrono::milliseconds>(session->duration()).count()},
        file.absolutePath());
}

QString MatchDesk::findMovedVideo(const QString &name, const std::optional<VideoFacts> &facts) const
{
    for (const QString &folder : {m_library.openInfo().sharedFrom, m_library.lastVideoFolder()}) {
        if (folder.isEmpty() || name.isEmpty())
            continue;
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile() && (!facts || facts->size <= 0 || candidate.size() == facts->size))
            return candidate.absoluteFilePath();
    }
    return {};
}

QCoro::Task<bool> MatchDesk::relinkMissingVideo()
{
    const auto missing = m_workspace.missingVideo();
    if (!missing || m_switching)
        co_return false;
    QPointer<MatchDesk> self(this);
    const std::optional<VideoFacts> facts = m_library.openInfo().video;
    const QString name = facts ? facts->name : fileNameOfAnyPath(*missing);
    QString chosen = findMovedVideo(name, facts);
    if (chosen.isEmpty() && m_prompts.pickVideo)
        chosen = m_prompts.pickVideo(name);
    if (!self || chosen.isEmpty())
        co_return false;
    const auto acceptLength = [this, self, facts, chosen](Micros length) {
        if (!facts || facts->durationMs <= 0)
            return true;
        const Micros stored = std::chrono::milliseconds(facts->durationMs);
        if (std::chrono::abs(length - stored) <= std::chrono::seconds(1))
            return true;
        return self && m_prompts.acceptLength
               && m_prompts.acceptLength(QFileInfo(chosen).fileName(), length, stored);
    };
    m_relinking = true;
    // Named rather than awaited in place (GCC 12 and temporaries in co_await).
    QCoro::Task<bool> relinking = m_workspace.relinkVideo(chosen, acceptLength);
    const bool linked = co_await relinking;
    if (!self)
        co_return false;
    m_relinking = false;
    if (!linked)
        co_return false;
    noteOpenVideo();
    tell(localText(LibraryTexts::relinked,
                   {{"name", QFileInfo(chosen).fileName()},
                    {"folder", QDir::toNativeSeparators(QFileInfo(chosen).absolutePath())}}));
    emit changed();
    co_return true;
}
