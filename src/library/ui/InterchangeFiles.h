#pragma once

class MatchDesk;
class QString;
class QWidget;
class Settings;

// The file dialogs of the match interchange: where to save a match as an edit list or as CSV, and
// which edit list to import.
void saveEditListAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent);
void saveCsvAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent);
void importEditListFrom(MatchDesk &desk, Settings &settings, QWidget *parent);
