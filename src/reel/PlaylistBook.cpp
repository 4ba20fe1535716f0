/*
 * Holds the open match's playlists in memory and writes the whole list through the shelf after
 * each change. open comes first, as it sets the match id under which save writes. A change does
 * not return whether it was written; that is left in m_lastWrite.
 */
#include "reel/PlaylistBook.h"

PlaylistBook::PlaylistBook(PlaylistShelf shelf)
    : m_shelf(std::move(shelf))
{}

std::optional<QString> PlaylistBook::open(const QString &matchId, const QDateTime &now)
{
    m_matchId = matchId;
    // Cleared so that a failed write of the match before is not reported for this one.
    m_lastWrite = {};
    PlaylistShelf::Shelved shelved = m_shelf.read(matchId, now);
    m_playlists = std::move(shelved.playlists);
    return shelved.keptAside;
}

// Case is ignored: with "Goals" and "goals (2)" present, "GOALS" becomes "GOALS (3)". `except` is
// the index of the playlist being renamed, which would otherwise clash with its own name.
QString PlaylistBook::freeName(const QString &wanted, int except) const
{
    const QString base = wanted.trimmed();
    const auto taken = [&](const QString &name) {
        for (std::size_t i = 0; i < m_playlists.size(); ++i) {
            if (static_cast<int>(i) != except
                && m_playlists[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QString name = base;
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return name;
}

int PlaylistBook::add(Playlist playlist)
{
    playlist.name = freeName(playlist.name);
    m_playlists.push_back(std::move(playlist));
    save();
    return static_cast<int>(m_playlists.size()) - 1;
}

void PlaylistBook::rename(int index, const QString &name)
{
    // A bad index or a blank name changes nothing and writes nothing, so m_lastWrite still speaks
    // of the earlier change.
    if (index < 0 || index >= static_cast<int>(m_playlists.size()) || name.trimmed().isEmpty())
        return;
    m_playlists[static_cast<std::size_t>(index)].name = freeName(name, index);
    save();
}

void PlaylistBook::remove(int index)
{
    if (index < 0 || index >= static_cast<int>(m_playlists.size()))
        return;
    m_playlists.erase(m_playlists.begin() + index);
    save();
}

void PlaylistBook::setEntries(int index, std::vector<PlaylistEntry> entries)
{
    if (index < 0 || index >= static_cast<int>(m_playlists.size()))
        return;
    m_playlists[static_cast<std::size_t>(index)].entries = std::move(entries);
    save();
}

void PlaylistBook::save()
{
    m_lastWrite = m_shelf.write(m_matchId, m_playlists);
}
