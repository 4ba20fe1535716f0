/*
 * Measures how large and how fast ffmpeg's cuts of one fixed 20-second range come out, and judges
 * the size. clipExport() stops early when no ffmpeg version can be read; otherwise it makes three
 * encoded cuts and a stream copy one after the other, prints a line for each and gathers the
 * figures as JSON. The verdict rests on the CRF 21 cut alone, and on the video covering the whole
 * range.
 */
#include "export/FfmpegCutter.h"
#include "techtest/BenchReport.h"
#include "techtest/BenchTests.h"
#include "techtest/ClipExportCheck.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace BenchTests {
namespace {

constexpr Micros kFrom{600'000'000};
constexpr Micros kTo{620'000'000};

// With the given decimals, or "NaN" for a value that is not a number.
QString number(double value, int decimals)
{
    return std::isnan(value) ? QStringLiteral("NaN") : QString::number(value, 'f', decimals);
}

double megabytes(const CutResult &cut)
{
    return static_cast<double>(cut.bytes) / 1'048'576.0;
}

double seconds(Micros length)
{
    return toSeconds(length);
}

} // namespace

// `report` is held by reference across each co_await, so it must outlive the task; `video` is held
// by value.
QCoro::Task<Json> clipExport(QString video, Micros duration, const BenchReport &report)
{
    report.line(QStringLiteral("--- TEST 3: clip export ---"));
    const FfmpegCutter cutter(locateFfmpeg());
    const std::optional<QString> version = co_await cutter.version();
    if (!version) {
        report.line(QStringLiteral("  ffmpeg NOT FOUND"));
        report.line(QStringLiteral("  VERDICT        FAIL (no ffmpeg)"));
        report.line();
        co_return Json{{"pass", false}, {"reason", "ffmpeg not found"}};
    }
    report.line(QStringLiteral("  ") + *version);
    const QDir folder(QFileInfo(video).absoluteDir().filePath(QStringLiteral("kavrin_spike_out")));
    QDir().mkpath(folder.path());

    Json runs = Json::array();
    // Stays NaN until the CRF 21 run sets it, so a list without 21 ends in FAIL and not in a pass
    // without data.
    double crf21PerMinute = std::nan("");
    bool crf21Cut = false;
    for (const int crf : {18, 21, 24}) {
        const CutResult cut = co_await cutter.cut(
            kFrom, kTo, video, folder.filePath(QStringLiteral("crf%1.mp4").arg(crf)), crf);
        const double mb = megabytes(cut);
        const double length = seconds(cut.length);
        // A 10 MB cut of 20 s gives 10 / (20 / 60) = 30 MB/min. If it took 5000 ms, its rtf is 5 /
        // 20 = 0.25, a quarter of the playing time. A cut of no length gets 0 for both, which
        // avoids dividing by zero.
        const double perMinute = length > 0 ? mb / (length / 60.0) : 0.0;
        const double rtf
            = length > 0 ? (static_cast<double>(cut.elapsed.count()) / 1000.0) / length : 0.0;
        report.line(QStringLiteral("  crf %1        %2 MB   %3 MB/min   %4ms   rtf %5")
                        .arg(crf)
                        .arg(number(mb, 2), number(perMinute, 1))
                        .arg(cut.elapsed.count())
                        .arg(number(rtf, 2)));
        runs.push_back(Json{{"crf", crf},
                            {"megabytes", mb},
                            {"mbPerMinute", perMinute},
                            {"elapsedMs", cut.elapsed.count()},
                            {"rtf", rtf},
                            {"ok", cut.ok}});
        if (crf == 21) {
            crf21PerMinute = perMinute;
            crf21Cut = cut.ok;
        }
    }

    // The default CRF and preset are written out just to reach the last argument. The copy's
    // figures are reported but play no part in the verdict.
    const CutResult copy = co_await cutter.cut(kFrom,
                                               kTo,
                                               video,
                                               folder.filePath(QStringLiteral("streamcopy.mp4")),
                                               FfmpegCutter::kDefaultCrf,
                                               FfmpegCutter::defaultPreset(),
                                               true);
    report.line(QStringLiteral("  stream copy   %1 MB   %2ms   (keyframe-aligned, not exact)")
                    .arg(number(megabytes(copy), 2))
                    .arg(copy.elapsed.count()));

    // A cut that failed, or one from a video that ends before 10:20, holds too little picture to
    // prove anything about the size of a minute.
    // The same guard, in the same words, as the clip export test page's.
    const auto refusal = ClipExportCheck::refusal(kFrom, kTo - kFrom, duration);
    const bool coversRange = !refusal;
    if (refusal)
        report.line(QStringLiteral("  (") + (*refusal)(Language::en) + QLatin1Char(')'));
    // A failed cut of no length would count as 0 MB/min, under the limit, so the size alone cannot
    // decide.
    const bool pass = crf21Cut && coversRange && !std::isnan(crf21PerMinute)
                      && crf21PerMinute <= ClipExportCheck::kAllowedMbPerMinute;
    report.line(QStringLiteral("  VERDICT        %1  (crf 21 = %2 MB/min)")
                    .arg(pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"),
                         number(crf21PerMinute, 1)));
    report.line();
    co_return Json{{"runs", runs},
                   {"streamCopyMB", megabytes(copy)},
                   {"streamCopyMs", copy.elapsed.count()},
                   {"pass", pass}};
}

} // namespace BenchTests
