#pragma once

#include "core/TagEvent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>
#include <vector>

// One clip of an export: the event, its display names and where the cut lies in the video file.
struct ExportItem
{
    int number = 0; // 1-based, without gaps
    TagEvent event;
    QString tagName;
    QStringList labelNames;
    QStringList labelIds;
    Micros fileStart{0};
    Micros fileEnd{0};
};

// A button's display name for an id: its name on the current board, or the id itself.
using NameLookup = std::function<QString(const QString &id)>;

// The clips to export in register order (only the picked ones when a set is given), their match
// times moved into the file by the sync offset and held within the video; a clip left with
// nothing to cut is skipped and gets no number. An open clip runs to `now`.
std::vector<ExportItem> buildExportItems(const std::vector<TagEventPtr> &events,
                                         const std::optional<std::set<TagEventPtr>> &picked,
                                         Micros syncOffset,
                                         Micros now,
                                         std::optional<Micros> videoDuration,
                                         const NameLookup &name);
