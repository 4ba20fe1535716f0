/*
 * Reduces a list of timed seeks to a median landing error and two latency percentiles, then judges
 * these against the length of one frame and a fixed latency limit. The verdict goes through
 * figures(), so the numbers in its message are the ones it was decided on. The shuttle and time
 * text functions stand apart from this and keep no state.
 */
#include "techtest/PlaybackCheck.h"

#include "techtest/Percentile.h"

#include <cmath>

namespace PlaybackCheck {
namespace {

// In milliseconds; a p95 of exactly 400 still passes.
constexpr int kSlowP95 = 400;

constexpr Tr kNoSamples{"Load a real match file, then run the benchmark.",
                        "Muat file pertandingan asli, lalu jalankan benchmark."};
constexpr Tr kPass{"Seeks land within {L}ms (one frame is {f}ms) and p95 latency is {P}ms. "
                   "Frame-accurate seeking works. Click-a-stat-to-jump is viable.",
                   "Seek mendarat dalam {L}ms (satu frame = {f}ms) dan latensi p95 {P}ms. Seek "
                   "presisi frame berfungsi. Klik-statistik-lompat-ke-video layak dipakai."};
constexpr Tr kSlow{"Seeks are exact but slow: p95 is {P}ms. Usable for review, too sluggish for "
                   "live tagging. Try a smaller GOP source or check hardware decoding.",
                   "Seek presisi tapi lambat: p95 {P}ms. Cukup untuk review, terlalu lambat untuk "
                   "tagging langsung. Coba sumber dengan GOP lebih kecil atau periksa decoding "
                   "hardware."};
constexpr Tr kInexact{"Median landing error is {L}ms against a {f}ms frame. libmpv is snapping "
                      "to keyframes, so hr-seek is not taking effect. Investigate before "
                      "committing to this stack.",
                      "Median selisih pendaratan {L}ms terhadap frame {f}ms. libmpv masih "
                      "melompat ke keyframe, jadi hr-seek tidak bekerja. Selidiki sebelum "
                      "berkomitmen pada stack ini."};

} // namespace

int frameMs(double fps)
{
    // An unknown rate, given as 0 or less, counts as 25 fps, which also avoids dividing by zero.
    return fps > 0 ? static_cast<int>(std::lround(1000.0 / fps)) : 40;
}

Figures figures(const std::vector<SeekSample> &samples, double fps)
{
    std::vector<int> errors;
    std::vector<int> latencies;
    for (const SeekSample &sample : samples) {
        errors.push_back(sample.landingErrorMs);
        latencies.push_back(sample.latencyMs);
    }
    // Filled by position, so the order must follow the fields of Figures; all are int, and a swap
    // would compile unnoticed.
    return {frameMs(fps),
            Percentile::of(errors, 0.5),
            Percentile::of(latencies, 0.5),
            Percentile::of(latencies, 0.95)};
}

Verdict verdict(const std::vector<SeekSample> &samples, double fps)
{
    // Percentile::of gives 0 for an empty list, which would read as a perfect run, so no samples
    // is answered first.
    if (samples.empty())
        return {VerdictState::unknown, localText(kNoSamples)};
    const Figures f = figures(samples, fps);
    const Placeholders values{{"L", QString::number(f.landingErrorP50)},
                              {"f", QString::number(f.frameMs)},
                              {"P", QString::number(f.latencyP95)}};
    // Two frames are allowed: at 25 fps a median of 80ms passes and 81ms fails. This comes before
    // the latency test, so a run that is both inexact and slow is reported as inexact.
    if (f.landingErrorP50 > 2 * f.frameMs)
        return {VerdictState::fail, localText(kInexact, values)};
    if (f.latencyP95 > kSlowP95)
        return {VerdictState::fail, localText(kSlow, values)};
    return {VerdictState::pass, localText(kPass, values)};
}

double fasterRate(double rate)
{
    // From a standstill, repeated presses give 1, 2, 4, 8 and then stay at 8.
    if (rate >= 8)
        return 8;
    if (rate >= 1)
        return rate * 2;
    return 1;
}

QString timeText(Micros t)
{
    // Anything below a millisecond is cut off, and a negative time shows as zero, so a caller that
    // wants a sign has to add it. For 3,723,004ms the divisions below give 1 hour, 62 % 60 = 2
    // minutes, 3723 % 60 = 3 seconds and 4ms.
    const long long ms = std::max<long long>(0, t.count() / 1000);
    const long long hours = ms / 3'600'000;
    const long long minutes = ms / 60'000 % 60;
    const long long seconds = ms / 1000 % 60;
    const QString rest = QStringLiteral("%1:%2.%3")
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(seconds, 2, 10, QLatin1Char('0'))
                             .arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + rest : rest;
}

QString statusLine(Micros position, Micros duration, double rate, double fps)
{
    // A rate is written with at least one decimal: 1.0, -2.0, 4.0, 1.5.
    QString rateText = QString::number(rate, 'g', 6);
    // The 'g' format drops trailing zeros, so 2.0 arrives here as "2".
    if (!rateText.contains(QLatin1Char('.')))
        rateText += QStringLiteral(".0");
    return QStringLiteral("%1 / %2   rate %3x   %4fps")
        .arg(timeText(position), timeText(duration), rateText)
        .arg(fps, 0, 'f', 2);
}

} // namespace PlaybackCheck
