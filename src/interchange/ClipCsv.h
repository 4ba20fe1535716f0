#pragma once

#include "app/Language.h"
#include "board/Board.h"
#include "core/TagEvent.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The clips as CSV for spreadsheets other than Excel and for scripts: one row per clip (number,
// tag, labels joined by ", ", match start and end as m:ss.s and in seconds, video start and end in
// seconds, duration, rating, star, note) under a header in the window's language that says which
// clock each time is on. The video columns stay empty without a video (`kickOff`, its position of
// the kick-off). RFC 4180 quoting, CRLF line ends, UTF-8 with a byte-order mark so that
// spreadsheets read the accents.
QByteArray clipCsv(const Board &board,
                   const std::vector<TagEventPtr> &events,
                   Micros now,
                   std::optional<Micros> kickOff,
                   Language language);
