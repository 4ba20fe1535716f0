#pragma once

#include "core/MatchStore.h"
#include "reel/Playlist.h"

#include <QString>

#include <optional>
#include <vector>

class QDateTime;

// The playlists of each match, one file per match named by its library id in a folder of their
// own, so that the match's file stays exactly as it is. Written as the match is: through a flushed
// temporary file renamed over the old one.
class PlaylistShelf
{
public:
    explicit PlaylistShelf(QString folder);

    struct Shelved
    {
        std::vector<Playlist> playlists;
        // A file that could not be read is moved aside, never written over; its new name.
        std::optional<QString> keptAside;
    };
    Shelved read(const QString &matchId, const QDateTime &now) const;
    Written write(const QString &matchId, const std::vector<Playlist> &playlists) const;

    QString pathOf(const QString &matchId) const;

private:
    QString m_folder;
};
