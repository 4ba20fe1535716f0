#pragma once

#include <QString>

#include <string_view>

// Every match of the library has an id, kept inside its own text, so that a file always tells
// which match it holds, whatever another file says.

// A fresh id: twelve hexadecimal digits, random.
QString newMatchId();
// Ids become file names; anything else found in a file is not one of ours.
bool isMatchId(const QString &id);

// The id a match text names in its "matchId" member, found without reading the text as JSON: an
// open match can be tens of megabytes. Empty when it names none.
QString matchIdInside(std::string_view text);
