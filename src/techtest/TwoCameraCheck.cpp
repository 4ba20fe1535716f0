/*
 * Compares two videos on a shared match clock: each file position less its camera's offset gives a
 * match time, and the gap between the two is the drift. A tick measures that gap and, when it is
 * too wide, names the place in file B that matches A. Camera A is the reference and is never
 * corrected.
 */
#include "techtest/TwoCameraCheck.h"

#include "techtest/PlaybackCheck.h"

#include <cstdlib>

namespace TwoCameraCheck {
namespace {

constexpr Tr kNoFiles{"Load two files, give them different offsets, then play.",
                      "Muat dua file, beri offset berbeda, lalu putar."};
constexpr Tr kNotStarted{"Press Play both to start the master clock.",
                         "Tekan Putar keduanya untuk memulai master clock."};
constexpr Tr kLoose{"Peak drift {peak}ms is too loose for tagging. Either the correction interval "
                    "needs tightening or decoding two streams is starving a core.",
                    "Drift puncak {peak}ms terlalu longgar untuk tagging. Interval koreksi perlu "
                    "dirapatkan, atau decoding dua stream menghabiskan satu core."};
constexpr Tr kHeld{"Peak drift {peak}ms with {n} corrections. Two libmpv instances hold sync off "
                   "one master clock. Multi-camera and fake capture both work on this model.",
                   "Drift puncak {peak}ms dengan {n} koreksi. Dua instance libmpv tetap sinkron "
                   "pada satu master clock. Multi-kamera dan fake capture sama-sama berjalan di "
                   "model ini."};

} // namespace

int offsetFromText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Empty text, "1.5" and numbers too large for an int all count as no offset.
    return ok ? value : 0;
}

Micros matchTime(Micros position, int offsetMs)
{
    // The LL makes the product 64-bit; as a 32-bit int it would overflow at offsets beyond about
    // 35 minutes.
    return position - Micros{offsetMs * 1000LL};
}

Micros fileTime(Micros match, int offsetMs)
{
    // A match moment before the recording began is held at the file's start: match 1s with offset
    // -3000 gives 0, not -2s.
    return std::max(Micros{0}, match + Micros{offsetMs * 1000LL});
}

Tick tick(Micros positionA, int offsetA, Micros positionB, int offsetB)
{
    // Positive when A is ahead. A at 10.0s with offset 0 and B at 12.1s with offset 2000 give 10.0
    // - 10.1, a drift of -100ms; a correction would send B to 12.0s.
    const Micros difference = matchTime(positionA, offsetA) - matchTime(positionB, offsetB);
    Tick result;
    result.driftMs = static_cast<int>(difference.count() / 1000); // truncated towards zero
    if (std::abs(result.driftMs) > kToleranceMs)
        result.correctB = fileTime(matchTime(positionA, offsetA), offsetB);
    return result;
}

Verdict verdict(const VerdictInput &input)
{
    if (!input.bothFiles)
        return {VerdictState::unknown, localText(kNoFiles)};
    // After a stop, a peak other than 0 keeps the verdict of the run on show.
    if (!input.locked && input.peakDriftMs == 0)
        return {VerdictState::unknown, localText(kNotStarted)};
    const Placeholders values{{"peak", QString::number(input.peakDriftMs)},
                              {"n", QString::number(input.corrections)}};
    if (input.peakDriftMs > kPeakAllowedMs)
        return {VerdictState::fail, localText(kLoose, values)};
    return {VerdictState::pass, localText(kHeld, values)};
}

QString signedTimeText(Micros t)
{
    // timeText holds negative times at zero, so the sign is split off first: -1.5s becomes
    // "-00:01.500".
    return t < Micros{0} ? QStringLiteral("-") + PlaybackCheck::timeText(-t)
                         : PlaybackCheck::timeText(t);
}

} // namespace TwoCameraCheck
