#pragma once

#include "reel/PlaylistShelf.h"

#include <optional>

// The open match's playlists: the one owner the window edits through. Every change is written at
// once, so a playlist is kept like a tag.
class PlaylistBook
{
public:
    explicit PlaylistBook(PlaylistShelf shelf);

    // Reads the playlists of the match `matchId`; the name a damaged file was moved aside to.
    std::optional<QString> open(const QString &matchId, const QDateTime &now);
    const QString &matchId() const { return m_matchId; }
    const std::vector<Playlist> &playlists() const { return m_playlists; }

    // A name no other playlist of the match has: `wanted`, else "wanted (2)" and on.
    QString freeName(const QString &wanted, int except = -1) const;
    // The index of the playlist added under a free name.
    int add(Playlist playlist);
    void rename(int index, const QString &name);
    void remove(int index);
    void setEntries(int index, std::vector<PlaylistEntry> entries);

    // Whether the last change reached the disk; what went wrong when not.
    const Written &lastWrite() const { return m_lastWrite; }

private:
    void save();

    PlaylistShelf m_shelf;
    QString m_matchId;
    std::vector<Playlist> m_playlists;
    Written m_lastWrite;
};
