// The coach's report page for a 300-clip playlist: the time to build and write index.html (the
// clips are not cut here), and, opened from the disk in headless Chromium, the time from the
// navigation's start until every row is in the page and the filter has run. Medians of five.
#include "BenchSupport.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "reel/MatchReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// The browser run compares its row count with this number, so a page that lost rows ends the bench
// instead of giving a flattering time.
constexpr int kClips = 300;
constexpr int kRuns = 5;

// Everything follows from the index, so the clips are the same on each run. Clip i starts at i
// times 9 s and lasts 8 s, so neighbours never overlap; the last, i = 299, ends at 2,699 s, about
// 45 minutes in.
void fill(MatchRegister &reg)
{
    const char *situations[] = {"SB", "SE", "F", "6m", "AP", "CTQ"};
    const char *outcomes[] = {"GOAL", "TARGET", "POST", "BLOCK", "OUT"};
    for (int i = 0; i < kClips; ++i) {
        auto event = std::make_shared<TagEvent>();
        event->id = i + 1;
        event->category = i % 3 == 0 ? QStringLiteral("ATT") : QStringLiteral("SHOT");
        // The LL suffix keeps the product in 64 bits: at i = 239 it is 2,151,000,000, already past
        // a 32-bit int.
        event->start = Micros{i * 9'000'000LL};
        event->end = event->start + Micros{8'000'000};
        // The cycles of 6 and 5 share no factor, so a pair of situation and outcome comes back
        // after 30 clips, not sooner.
        event->descriptors.push_back({QString::fromLatin1(situations[i % 6]), event->start});
        event->descriptors.push_back({QString::fromLatin1(outcomes[i % 5]), event->start});
        // The first test wins where both hold: i = 28 gets 1, i = 7 gets -1 and i = 5 gets 0.
        event->rating = i % 4 == 0 ? 1 : (i % 7 == 0 ? -1 : 0);
        event->starred = i % 10 == 0;
        if (i % 2 == 0)
            event->note = QStringLiteral("Pivot late on the second post, clip %1").arg(i);
        // In a register that starts empty, position i is the end of the list, which keeps the
        // clips in order of start.
        reg.insertEvent(event, i);
    }
}

// One small real clip that every row plays, so that the page loads video as it would.
bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-v",
                  "error",
                  "-y",
                  "-f",
                  "lavfi",
                  "-i",
                  "testsrc2=size=640x360:rate=25",
                  "-t",
                  "4",
                  "-c:v",
                  "libx264",
                  "-pix_fmt",
                  "yuv420p",
                  "-movflags",
                  "+faststart",
                  path});
    // The wait is false if ffmpeg could not be started or ran past 60 s, so the exit code is read
    // only from a finished process.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// An expression whose value is one object. The ready time counts in milliseconds from the
// navigation's start, on the page's own clock, so starting the browser and evaluating this script
// add nothing to it.
const char *const kRowsReady = R"((() => {
  const navigation = performance.getEntriesByType('navigation')[0];
  return {rows: document.querySelectorAll('.clip').length,
          shown: document.getElementById('shown').textContent,
          ready: navigation.domContentLoadedEventEnd};
})())";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath("report");
    // This makes the report folder and the clips folder in it; ffmpeg creates no folders, so it
    // has to come first.
    QDir().mkpath(QDir(folder).filePath(ReportPage::kClipsFolder));
    if (!makeClip(QDir(folder).filePath("clips/clip.mp4"))) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    MatchRegister reg(defaultBoard());
    fill(reg);
    // An id without a button in the register stands for itself as the name.
    const auto name = [&reg](const QString &id) {
        const ButtonSummary *button = reg.button(id);
        return button ? button->name : id;
    };
    std::vector<Playlists::Item> items;
    for (const TagEventPtr &event : reg.events())
        items.push_back({{event->id, {}, Micros{0}, Micros{0}, false}, event});

    std::vector<double> writes;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        // The clock covers the whole chain from playlist items to the file on disk. Each run
        // writes into the same folder, so the later ones find the first one's page there.
        const PlaylistCuts cuts = playlistCuts(items, {Micros{0}, Micros{0}, Micros{0}, name});
        const Report report = matchReport(
            reg,
            {"Bench FC", QDate(2026, 12, 16), {}, Language::en},
            reportClips(cuts.cuts, [](int) { return QStringLiteral("clips/clip.mp4"); }));
        if (!ReportPage::write(folder, report, Language::en)) {
            std::fprintf(stderr, "the page could not be written\n");
            return 1;
        }
        writes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }

    QTemporaryFile script;
    script.open();
    script.write(kRowsReady);
    // Another process reads this file by name, so the script must leave the buffer first. The
    // object stays in scope through the loop because its destructor deletes the file.
    script.flush();
    std::vector<double> opens;
    for (int run = 0; run < kRuns; ++run) {
        QProcess browser;
        browser.start("python3",
                      {QStringLiteral(KAVRIN_BROWSER_PAGE),
                       QDir(folder).filePath(ReportPage::kIndexFile),
                       script.fileName()});
        browser.waitForFinished(120000);
        const QJsonObject page = QJsonDocument::fromJson(browser.readAllStandardOutput()).object();
        // Output that is not a JSON object parses to an empty one, whose row count is 0, so a
        // browser that failed or timed out is caught here too.
        if (page["rows"].toInt() != kClips) {
            std::fprintf(stderr,
                         "the page showed %d rows: %s\n",
                         page["rows"].toInt(),
                         browser.readAllStandardError().constData());
            return 1;
        }
        opens.push_back(page["ready"].toDouble());
    }
    const Stats written = stats(writes);
    const Stats opened = stats(opens);
    std::printf("report page, %d clips: written in %.1f ms (median, p95 %.1f); "
                "all rows in Chromium after %.1f ms (median, p95 %.1f)\n",
                kClips,
                written.median,
                written.p95,
                opened.median,
                opened.p95);
    return 0;
}
