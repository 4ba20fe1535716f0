/*
 * Judges clip exports by their size per minute of footage and words the outcome in two languages.
 * refusal() is the check on a planned range, figures() turns a finished cut into rates, and
 * logLine() and verdict() both build on those rates, so the log and the judgement agree. Nothing
 * here runs ffmpeg or keeps state.
 */
#include "techtest/ClipExportCheck.h"

#include "core/TimeText.h"

namespace ClipExportCheck {
namespace {

constexpr Tr kNoFfmpeg{"ffmpeg was not found on PATH. Install it or set an explicit path.",
                       "ffmpeg tidak ditemukan di PATH. Pasang dulu atau tentukan path-nya."};
constexpr Tr kNothingCut{"Pick a match file and export a clip.",
                         "Pilih file pertandingan lalu ekspor satu klip."};
constexpr Tr kTooFat{"{x}MB/min is too fat. Raise CRF (higher number = smaller) or check that the "
                     "source is not being upscaled.",
                     "{x}MB/menit terlalu besar. Naikkan CRF (angka lebih tinggi = lebih kecil) "
                     "atau pastikan sumbernya tidak di-upscale."};
constexpr Tr kGood{"CRF {crf} gives {x}MB per minute of footage, so a 20s clip is {mb}MB. "
                   "Encoded at {rtf}x real time. We control the size/quality curve.",
                   "CRF {crf} menghasilkan {x}MB per menit rekaman, jadi klip 20 detik sekitar "
                   "{mb}MB. Di-encode {rtf}x waktu nyata. Kurva ukuran/kualitas ada di tangan "
                   "kita."};

constexpr Tr kEmptyCut{"A cut of no length measures nothing. Give it a length in seconds.",
                       "Potongan tanpa durasi tidak mengukur apa pun. Isi durasinya dalam detik."};
constexpr Tr kPastTheEnd{
    "The video ends at {end}, before this cut does ({cutEnd}): the cut would "
    "be short and its size per minute wrong. Start earlier.",
    "Video berakhir di {end}, sebelum potongan ini selesai ({cutEnd}): "
    "potongannya akan pendek dan ukuran per menitnya salah. Mulai lebih awal."};

} // namespace

// An unknown video length skips the second test, so then only an empty cut is refused. A cut may
// end exactly with the video: 600 s plus 20 s is accepted for a video of 620 s and refused for one
// of 615 s.
std::optional<LocalText> refusal(Micros start, Micros length, std::optional<Micros> videoLength)
{
    if (length <= Micros{0})
        return localText(kEmptyCut);
    if (videoLength && start + length > *videoLength)
        return localText(
            kPastTheEnd,
            {{"end", shortTimeText(*videoLength)}, {"cutEnd", shortTimeText(start + length)}});
    return std::nullopt;
}

CutFigures figures(const CutResult &cut)
{
    // Whole milliseconds, so a cut shorter than one counts as having no length and both rates keep
    // their initial values.
    const long long lengthMs = cut.length.count() / 1000;
    CutFigures f;
    f.megabytes = static_cast<double>(cut.bytes) / 1'048'576.0;
    if (lengthMs > 0) {
        // 10'485'760 bytes are 10 MB; over 20'000 ms that is 10 / (20'000 / 60'000) = 30 MB per
        // minute. With 5000 ms of work the real-time factor is 5 / 20 = 0.25.
        f.mbPerMinute = f.megabytes / (static_cast<double>(lengthMs) / 60'000.0);
        f.realTimeFactor = (static_cast<double>(cut.elapsed.count()) / 1000.0)
                           / (static_cast<double>(lengthMs) / 1000.0);
    }
    return f;
}

QString
fileName(int startSeconds, int lengthSeconds, int crf, const QString &preset, bool streamCopy)
{
    // Start 600, length 20, CRF 21 and preset "fast" give "crf21_fast_600s_20s.mp4". A stream copy
    // gives "copy_600s_20s.mp4", without CRF and preset, so copies of the same range share one
    // name.
    const QString range = QStringLiteral("%1s_%2s.mp4").arg(startSeconds).arg(lengthSeconds);
    return streamCopy ? QStringLiteral("copy_") + range
                      : QStringLiteral("crf%1_%2_").arg(crf).arg(preset) + range;
}

QString logLine(const CutResult &cut, const QString &name)
{
    const CutFigures f = figures(cut);
    return QStringLiteral("%1  %2  %3MB  %4MB/min  %5ms  rtf %6")
        .arg(cut.ok ? QStringLiteral("OK") : QStringLiteral("FAILED"), name)
        .arg(f.megabytes, 0, 'f', 2)
        .arg(f.mbPerMinute, 0, 'f', 1)
        .arg(cut.elapsed.count())
        .arg(f.realTimeFactor, 0, 'f', 2);
}

Verdict verdict(const std::vector<CutResult> &results, bool ffmpegFound)
{
    // Takes the first successful cut that has a CRF, so the order of `results` decides which one
    // is judged. Failed cuts and those without a CRF are passed over.
    const auto measured = std::find_if(results.begin(), results.end(), [](const CutResult &r) {
        return r.ok && r.crf.has_value();
    });
    // `ffmpegFound` matters only here: once a cut has been measured, the verdict comes from its
    // figures.
    if (measured == results.end())
        return {VerdictState::unknown, localText(ffmpegFound ? kNothingCut : kNoFfmpeg)};
    const CutFigures f = figures(*measured);
    const Placeholders values{{"x", QString::number(f.mbPerMinute, 'f', 1)},
                              {"mb", QString::number(f.megabytes, 'f', 1)},
                              {"rtf", QString::number(f.realTimeFactor, 'f', 2)},
                              {"crf", QString::number(measured->crf.value_or(0))}};
    // The limit itself still passes, as in the benchmark, which tests the same constant.
    if (f.mbPerMinute > kAllowedMbPerMinute)
        return {VerdictState::fail, localText(kTooFat, values)};
    return {VerdictState::pass, localText(kGood, values)};
}

} // namespace ClipExportCheck
