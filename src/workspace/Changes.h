#pragma once

#include <QFlags>

// What one operation of the workspace changed, so that each view redraws only what it shows.
enum class Change : unsigned {
    clips = 1u << 0,     // the register's clips
    selection = 1u << 1, // the selected and picked clips
    clock = 1u << 2,     // running or stopped, a jump of the match time, the kick-off
    board = 1u << 3,     // the buttons, their look, the selected button of the editor
    video = 1u << 4,     // a player made or dropped, a file opened or opening, play state
    layout = 1u << 5,    // the panes
    timeline = 1u << 6,  // a clip being trimmed on the timeline
    tab = 1u << 7,
    focus = 1u << 8,   // the keyboard should return to the workspace
    drawing = 1u << 9, // draw mode, its tool, and the drawing under the pointer
};
Q_DECLARE_FLAGS(Changes, Change)
Q_DECLARE_OPERATORS_FOR_FLAGS(Changes)
