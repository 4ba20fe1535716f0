/*
 * Builds a match's report from totals counted over the whole register and from a list of clips
 * prepared by one of the two reportClips functions. Those take a reel's cuts or an export's items
 * and give the same Report::Clip, with the poster's moment counted from the start of the cut clip,
 * not of the video. writeMatchReport brings both together: it counts first, then waits for the
 * posters, and writes the page last.
 */
#include "reel/MatchReport.h"

#include "core/MatchRegister.h"
#include "export/StillBurnIn.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>

#include <map>

namespace {

// A register without the shot category gives no matrix at all, rather than one full of zeros. The
// headings are the register's own button names, looked up in the fixed order of kSituations and
// kOutcomes.
std::optional<Report::Matrix> matrixOf(const MatchRegister &matchRegister)
{
    if (!matchRegister.isCategory(QString::fromLatin1(ShotMatrix::kShotCategory)))
        return std::nullopt;
    Report::Matrix matrix;
    for (const char *situation : ShotMatrix::kSituations)
        matrix.situations << matchRegister.buttonName(QString::fromLatin1(situation));
    for (const char *outcome : ShotMatrix::kOutcomes)
        matrix.outcomes << matchRegister.buttonName(QString::fromLatin1(outcome));
    matrix.counts = shotMatrix(matchRegister);
    return matrix;
}

} // namespace

// One map counts categories and descriptors together by id. Two events of category A, one with
// label x and one with x and y, give A 2, x 2 and y 1.
Report matchReport(const MatchRegister &matchRegister,
                   const ReportHeading &heading,
                   std::vector<Report::Clip> clips)
{
    Report report;
    report.matchName = heading.matchName;
    report.matchDate = heading.matchDate;
    report.opponent = heading.opponent;
    report.matrix = matrixOf(matchRegister);
    std::map<QString, int> uses;
    for (const TagEventPtr &event : matchRegister.events()) {
        ++uses[event->category];
        for (const Descriptor &descriptor : event->descriptors)
            ++uses[descriptor.id];
    }
    // In the board's order, as the analyst knows the buttons; unused buttons are left out.
    for (const ButtonSummary &button : matchRegister.buttons()) {
        // The rows come from the buttons, so an id counted above that has no button gets no row.
        const auto used = uses.find(button.id);
        if (used == uses.end())
            continue;
        // The button's kind decides the list, not whether the id was counted as a category or as a
        // descriptor.
        auto &counts = button.kind == ButtonKind::category ? report.tagCounts : report.labelCounts;
        counts.push_back({button.name, used->second});
    }
    report.clips = std::move(clips);
    return report;
}

// The index given to `videoFileOf` is the clip's place in `cuts`, the same number that finds the
// cut before it for the fade.
std::vector<Report::Clip> reportClips(const std::vector<PlaylistCut> &cuts,
                                      const std::function<QString(int index)> &videoFileOf)
{
    std::vector<Report::Clip> clips;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const PlaylistCut &cut = cuts[i];
        // A clip after a fade starts black: its poster is taken once the picture is in. A clip
        // with stills shows its first, drawing and all, halfway through its hold.
        const bool fadesIn = i > 0 && cuts[i - 1].reel.fadeAfter;
        const std::vector<Still> &stills = cut.reel.stills;
        // Stills are asked about before the fade, so a clip with both shows its still. For a cut
        // starting at 60 s whose first still is at 64 s and held for 3 s, the poster is at 64 - 60
        // + 1.5 = 5.5 s.
        const Micros posterAt
            = !stills.empty() ? stills.front().videoAt - cut.reel.start + stills.front().hold / 2
              : fadesIn       ? fromSeconds(ReelPlan::kFadeSeconds)
                              : Micros{0};
        // The start is the clip's own, without the playlist's leads, while the length comes from
        // the cut.
        clips.push_back({cut.reel.title,
                         cut.clip->start,
                         cut.tagName,
                         cut.labelNames,
                         cut.clip->rating,
                         cut.clip->starred,
                         cut.clip->note,
                         videoFileOf(static_cast<int>(i)),
                         cut.reel.length(),
                         posterAt,
                         {},
                         shotPlace(*cut.clip)});
    }
    return clips;
}

// Items and results are paired by index. `results` may be shorter than `items`: an item without a
// result stays in the list and, like a failed one, has no video file.
std::vector<Report::Clip> reportClips(const std::vector<ExportItem> &items,
                                      const std::vector<CutResult> &results)
{
    std::vector<Report::Clip> clips;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ExportItem &item = items[i];
        const CutResult *result = i < results.size() ? &results[i] : nullptr;
        // A clip holds its stills: it plays longer, and its poster is the first still, drawing
        // and all, halfway through its hold.
        const std::vector<const Still *> stills
            = stillsInCut(item.event, item.fileStart, item.fileEnd);
        // The holds are added to the length below: a cut of 10 s with stills held for 3 s and 2 s
        // plays for 15 s.
        Micros held{0};
        for (const Still *still : stills)
            held += still->hold;
        const Micros posterAt
            = stills.empty() ? Micros{0}
                             : stills.front()->videoAt - item.fileStart + stills.front()->hold / 2;
        clips.push_back(
            {ReelPlan::defaultTitle(item.tagName, item.labelNames, item.event.start),
             item.event.start,
             item.tagName,
             item.labelNames,
             item.event.rating,
             item.event.starred,
             item.event.note,
             result && result->ok ? QFileInfo(result->outputPath).fileName() : QString(),
             item.fileEnd - item.fileStart + held,
             posterAt,
             {},
             shotPlace(item.event)});
    }
    return clips;
}

// The register is a reference and is used only before the first co_await. Everything needed after
// it, such as the folder and the heading's language, is held by value in the coroutine.
QCoro::Task<std::optional<QString>> writeMatchReport(QString folder,
                                                     const MatchRegister &matchRegister,
                                                     ReportHeading heading,
                                                     std::vector<Report::Clip> clips,
                                                     ReportPosters posters)
{
    // Read now: the match may change while the posters are taken.
    Report report = matchReport(matchRegister, heading, std::move(clips));
    // The posters must be done before the page is written, because the page is made from the clips
    // that come back from here.
    report.clips = co_await withPosters(folder, std::move(report.clips), posters);
    if (!ReportPage::write(folder, report, heading.language))
        co_return std::nullopt;
    co_return QDir(folder).filePath(ReportPage::kIndexFile);
}
