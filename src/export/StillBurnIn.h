#pragma once

#include "core/TagEvent.h"
#include "export/CutLead.h"

#include <QSize>
#include <QString>

#include <vector>

// A still as a cut shows it: the cut holds the frame at `at` (from the cut's start) for `hold`,
// with `picture` (the drawings, transparent elsewhere, at the video's size) laid over it.
struct BurnedStill
{
    Micros at{0};
    Micros hold{0};
    QString picture;
};

// The stills of `clip` whose frames lie inside the cut from `fileStart` to `fileEnd` (video
// times), in order; those outside (after a trim) are not part of the cut.
std::vector<const Still *> stillsInCut(const TagEvent &clip, Micros fileStart, Micros fileEnd);

// ffmpeg's filter graph for a cut whose first input is the video (seeked to the cut's start, or
// `lead` before it with the lead's source chains ahead of this graph) and
// whose inputs from `firstPicture` on are the stills' pictures, in order: the video plays to each
// still's frame, holds that frame for the hold time with the picture over it, then plays on; the
// sound pauses with it. Ends in [`videoOut`] (and [`audioOut`] with `audio`).
QString stillsFilterGraph(const std::vector<BurnedStill> &stills,
                          bool audio,
                          int firstPicture = 1,
                          const QString &videoOut = QStringLiteral("v"),
                          const QString &audioOut = QStringLiteral("a"),
                          const CutLead &lead = {});

// How much longer a cut plays for its stills.
Micros heldLength(const std::vector<Still> &stills);

// Paints `drawings` as the view shows them onto a transparent picture of `size`, saved as PNG.
bool writeDrawingPicture(const std::vector<Drawing> &drawings, QSize size, const QString &path);
