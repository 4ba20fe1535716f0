#pragma once

#include "app/Tr.h"

struct SaveProblem;

// Why a step of the library did not happen, as part of a sentence: "the disk is full".
LocalText libraryReason(const SaveProblem &problem);
// `text` with its {name} and its {reason} filled in, in whichever language is asked for.
LocalText withReason(Tr text, QString name, LocalText reason);
