#pragma once

#include "app/JsonText.h"
#include "core/MatchId.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The match video as it was last open: found again by name and size, checked by length.
struct VideoFacts
{
    QString name;
    qint64 size = 0;
    qint64 durationMs = 0;

    bool operator==(const VideoFacts &) const = default;
};

// What the library knows of a match beyond its clips: its name and date, the opponent or
// competition, and when it was made. Kept in the match's own file, so it travels with it.
struct MatchInfo
{
    QString id;
    QString name;
    QDate date;
    QString opponent;
    QDateTime created;
    // Made from the "match.json" that held the only match before the library existed: a start
    // killed while moving it in finds this entry instead of making a second one.
    bool migrated = false;
    std::optional<VideoFacts> video;
    // The folder of the shared file it was imported from: its video may lie beside it.
    QString sharedFrom;
    // SESSION_INFO/start_time of the edit list it was imported from, written back on export.
    QString sessionStart;

    bool operator==(const MatchInfo &) const = default;
};

Json matchInfoToJson(const MatchInfo &info);
// Nothing when the value lacks a usable id; other members fall back to empty.
std::optional<MatchInfo> matchInfoFromJson(const Json &value);
