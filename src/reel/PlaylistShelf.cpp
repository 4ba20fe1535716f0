/*
 * Reads and writes one JSON file of playlists per match, by way of MatchStore. Both directions
 * check the match id before any file is touched, since the id becomes the file's name.
 */
#include "reel/PlaylistShelf.h"

#include "core/MatchId.h"

#include <QDir>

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
    // A file that cannot be read and one that does not parse both leave `json` empty, and so both
    // go the way of a file of the wrong shape.
    const auto json
        = stored.status == StoredText::Status::read ? parseJsonText(stored.text) : std::nullopt;
    // A file of another shape is kept aside too: writing over it would lose whatever it is.
    if (json && Playlists::hasShelfShape(*json)) {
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
    // The refused id is kept out of the reported path; "_" takes its place.
    if (!isMatchId(matchId))
        return {SaveProblem::ofPath(pathOf(QStringLiteral("_")), m_folder)};
    return MatchStore(pathOf(matchId)).writeImmediately(dumpIndented(Playlists::toJson(playlists)));
}
