#pragma once

#include "board/ButtonDef.h"

#include <QString>

#include <vector>

// The XML edit list that sports-video suites exchange: instances of a code with labels and a free
// text, times in seconds of the video, and optionally each code's colour.
struct EditLabel
{
    QString group;
    QString text;

    bool operator==(const EditLabel &) const = default;
};

struct EditInstance
{
    double start = 0;
    double end = 0;
    QString code;
    std::vector<EditLabel> labels;
    QString freeText;
};

struct EditRow
{
    QString code;
    Argb colour = 0xFFFFFFFF;
};

struct EditList
{
    QString startTime;
    std::vector<EditInstance> instances;
    std::vector<EditRow> rows;
};
