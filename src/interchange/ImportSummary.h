#pragma once

#include "app/Tr.h"
#include "interchange/MatchEditList.h"

// "Imported 312 clips as {name}; 3 skipped: end before start."
LocalText importSummary(const MatchEditList::Imported &imported, const QString &name);
