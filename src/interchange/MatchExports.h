#pragma once

#include "app/Language.h"
#include "interchange/MatchParts.h"

#include <QByteArray>
#include <QDateTime>

// A match's parts as the bytes of the edit list and of the CSV: the window, the library and the
// command line write the same. A match without a session start of its own gets `now`.
QByteArray editListBytes(const MatchParts &match, const QDateTime &now);
QByteArray csvBytes(const MatchParts &match, Language language);
