#pragma once

#include "library/MatchDesk.h"

#include <optional>

class QString;
class QWidget;
class Settings;

// The file dialogs of the match interchange: where to save a match as an edit list or as CSV, and
// which edit list to import.
void saveEditListAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent);
void saveCsvAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent);
void importEditListFrom(MatchDesk &desk, Settings &settings, QWidget *parent);
// With a video open, which video the edit list at `path` belongs to: the open one with its
// kick-off, or none; nothing when the analyst cancels. Without a video, none, unasked.
std::optional<EditListVideo>
askWhichVideo(MatchDesk &desk, Settings &settings, const QString &path, QWidget *parent);
