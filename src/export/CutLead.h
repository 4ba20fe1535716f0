#pragma once

#include "app/Micros.h"

#include <QString>

#include <algorithm>

// How far before a cut's start ffmpeg reads the video. ffmpeg's seek in an MPEG stream (a
// transport stream, as a recording under way is, or a camera's .mts) lands on the first key frame
// after the point asked for, and a cut from there would lose up to a key-frame interval of its
// start. Such a cut seeks one interval earlier and trims the lead off before any other filter, so
// that every filter's times still count from the clip's start.
struct CutLead
{
    Micros lead{0};
    // Where the trim ends, from the clip's start (zero: the cut's own limit ends it). A limit on
    // the input (-t) would count from the first frame decoded, a key frame inside the lead.
    Micros length{0};

    // The lead of the cut from `start` to `end`: it cannot reach before the video's first frame.
    CutLead forCut(Micros start, Micros end) const { return {std::min(lead, start), end - start}; }

    // The video and the sound from the clip's start, as labels a filter graph reads: the input's
    // own streams without a lead, else the outputs of `sourceChains`.
    QString video() const;
    QString audio() const;
    // The chains that trim the lead off, into [videoOut] (and with `audio` into [audioOut]), each
    // ended by ";"; nothing without a lead.
    QString sourceChains(bool audio,
                         const QString &videoOut = QStringLiteral("lv"),
                         const QString &audioOut = QStringLiteral("la")) const;

private:
    // The trims' options: from the lead on, to the length.
    QString range() const;
};

// Whether ffmpeg's seek in a video with this description (its words on its input) can land past
// the point asked for: not in a container with an index, up to a key-frame interval in an MPEG
// stream.
bool seeksPastThePoint(const QString &description);

// The longest key-frame interval in ffmpeg's framecrc listing of a video stream's packets, with a
// frame to spare; the whole stretch listed when it holds fewer than two key frames (a short file is
// then read from its start).
Micros keyFrameLead(const QString &framecrc);
