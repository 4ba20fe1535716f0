#pragma once

#include "app/SaveProblem.h"
#include "app/Tr.h"

// The lasting warning while the match cannot be saved: "Not saved: …", tried again every second.
LocalText saveWarning(const SaveProblem &problem);
