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
    // A match and its video last hours, never days: a time beyond is not one.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    // Why a time could not be taken, the worst of start and end; its times are then NaN.
    enum class TimeProblem { none, missing, unreadable, beyondADay };

    double start = 0;
    double end = 0;
    TimeProblem timeProblem = TimeProblem::none;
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
