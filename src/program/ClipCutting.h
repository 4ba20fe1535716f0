#pragma once

#include "app/TaskDeclaration.h"
#include "app/Tr.h"
#include "export/RecordedEnd.h"
#include "reel/MatchReport.h"

#include <QPointer>

#include <optional>

class MatchDesk;
class Settings;
class VideoSession;
class Workspace;

// Why the clips cannot be cut now (no video open, or one still opening); nothing when they can.
std::optional<Tr> clipCuttingRefusal(const Workspace &workspace);

// What the export and the reel do before their dialog: there are clips and a video to cut them
// from, said in a notice when not, and the video is paused so the picture holds while the analyst
// chooses. False when the dialog should not open, also when `owner` went while the video paused.
QCoro::Task<bool> readyToCutClips(Workspace &workspace, QPointer<QObject> owner);

// The length clips are held to: nothing while the video is still being recorded (it has no end
// yet) or its length is unknown.
std::optional<Micros> finishedLength(const VideoSession &video);
// How much of a video still being recorded is written, read each time it is asked; empty for a
// whole file, whose clips need no wait.
RecordedUpTo recordedUpTo(VideoSession *video);

// The open match's name, date and opponent, and the window's language, for its report pages.
ReportHeading openMatchHeading(const MatchDesk &desk, const Settings &settings);
