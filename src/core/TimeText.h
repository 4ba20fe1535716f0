#pragma once

#include "app/Micros.h"

#include <QString>

// "75:00", "0:05": whole minutes and two-digit seconds, truncated.
QString shortTimeText(Micros t);
// "12:05.3": the short form with tenths.
QString clockTimeText(Micros t);
