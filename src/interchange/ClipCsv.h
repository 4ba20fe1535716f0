#pragma once

#include "app/Language.h"
#include "board/Board.h"
#include "core/TagEvent.h"

#include <QByteArray>

#include <vector>

// The clips as CSV for spreadsheets other than Excel and for scripts: one row per clip (number,
// tag, labels joined by ", ", start and end as m:ss.s and in seconds, duration, rating, star,
// note) under a header in the window's language. RFC 4180 quoting, CRLF line ends, UTF-8 with a
// byte-order mark so that spreadsheets read the accents.
QByteArray
clipCsv(const Board &board, const std::vector<TagEventPtr> &events, Micros now, Language language);
