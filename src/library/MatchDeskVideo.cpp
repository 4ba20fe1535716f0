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
    if (m_switching || path.isEmpty() || !session || session->duration() <= Micros{0})
        return;
    const QFileInfo file(path);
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
    const bool linked = co_await m_workspace.relinkVideo(chosen, acceptLength);
    if (!self || !linked)
        co_return false;
    tell(localText(LibraryTexts::relinked,
                   {{"name", QFileInfo(chosen).fileName()},
                    {"folder", QDir::toNativeSeparators(QFileInfo(chosen).absolutePath())}}));
    emit changed();
    co_return true;
}
