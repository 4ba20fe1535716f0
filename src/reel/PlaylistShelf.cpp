#include "reel/PlaylistShelf.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Library ids are short lower-case hex; anything else must not become part of a path.
bool isMatchId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{1,32}$"));
    return pattern.match(id).hasMatch();
}

} // namespace

PlaylistShelf::PlaylistShelf(QString folder)
    : m_folder(std::move(folder))
{}

QString PlaylistShelf::pathOf(const QString &matchId) const
{
    return QDir(m_folder).filePath(matchId + QStringLiteral(".json"));
}

PlaylistShelf::Shelved PlaylistShelf::read(const QString &matchId, const QDateTime &now) const
{
    Shelved shelved;
    if (!isMatchId(matchId))
        return shelved;
    const MatchStore store(pathOf(matchId));
    const StoredText stored = store.read();
    if (stored.status == StoredText::Status::missing)
        return shelved;
    const auto json
        = stored.status == StoredText::Status::read ? parseJsonText(stored.text) : std::nullopt;
    if (json && json->is_object()) {
        shelved.playlists = Playlists::fromJson(*json);
        return shelved;
    }
    const auto aside = store.keepAside(now);
    if (const QString *name = std::get_if<QString>(&aside))
        shelved.keptAside = *name;
    return shelved;
}

Written PlaylistShelf::write(const QString &matchId, const std::vector<Playlist> &playlists) const
{
    if (!isMatchId(matchId))
        return {SaveProblem::ofPath(pathOf(QStringLiteral("_")), m_folder)};
    return MatchStore(pathOf(matchId)).writeImmediately(dumpIndented(Playlists::toJson(playlists)));
}
