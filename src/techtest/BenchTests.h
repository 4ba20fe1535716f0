#pragma once

#include <optional>

#include "app/JsonText.h"
#include "app/Micros.h"
#include "app/TaskDeclaration.h"

#include <QString>

class BenchReport;

// The three measurements of the command-line benchmark. Each prints its part of the report and
// gives its object for the result file.
namespace BenchTests {

struct SeekOutcome
{
    Json result;
    // As the player read it; the later tests need to know how much video there is.
    Micros duration{0};
    // Why nothing can be measured on this file (it does not open, or holds no picture).
    std::optional<QString> unusable{};
};

// Seek accuracy and latency; a control run sets none of the exact-seek options.
QCoro::Task<SeekOutcome> seek(QString video, bool control, const BenchReport &report);
// Two players on the same file 30 s apart, kept together for 15 s of playback.
QCoro::Task<Json> sync(QString video, const BenchReport &report);
// Three exact cuts of 10:00 to 10:20 at CRF 18, 21 and 24, and one stream copy.
QCoro::Task<Json> clipExport(QString video, Micros duration, const BenchReport &report);

} // namespace BenchTests
