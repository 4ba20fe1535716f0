#pragma once

#include "library/MatchDesk.h"

class QWidget;
class Settings;

// The questions the desk asks when a match's video has moved, as dialogs over `parent`.
RelinkPrompts relinkPromptsOver(QWidget *parent, Settings &settings);
