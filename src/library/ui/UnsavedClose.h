#pragma once

class MatchDesk;
class QWidget;
class Settings;

// Whether the window may close. The open match is saved first, into match.json or its copy in
// the library; only when neither takes it is the analyst asked: close anyway, save a copy
// somewhere else, or stay (the default).
bool mayCloseWithOpenMatch(QWidget *window, MatchDesk &desk, Settings &settings);
