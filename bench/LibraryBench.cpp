// The match library at a season's size: how long the Matches page takes to its first painted list
// with 500 matches of 300 tags each (with the library's index cold and warm), and how long a
// switch between two matches of 1,000 tags takes without video. Medians of several runs.
// Usage: bench_library [matches]
#include "app/AppContext.h"
#include "app/ui/Theme.h"
#include "library/MatchDesk.h"
#include "library/MatchLibrary.h"
#include "library/ui/MatchesPage.h"
#include "support/LargeMatch.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDefaultMatches = 500;
constexpr int kTagsPerMatch = 300;
constexpr int kSwitchTags = 1000;
constexpr int kRuns = 7;
constexpr int kStartTags = 190'000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Notes the moment the list's rows are first painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QElapsedTimer &clock)
        : m_clock(clock)
    {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at < 0)
            at = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer &m_clock;
};

double openPageOnce(MatchDesk &desk, Workspace &workspace, Settings &settings)
{
    QElapsedTimer clock;
    FirstPaint painted(clock);
    clock.start();
    MatchesPage page(desk, workspace, settings);
    auto *list = page.findChild<QTreeWidget *>(QStringLiteral("library-list"));
    list->viewport()->installEventFilter(&painted);
    page.resize(1600, 900);
    page.show();
    if (!QTest::qWaitFor([&] { return painted.at >= 0; }, 10000))
        std::fprintf(stderr, "the list never painted\n");
    if (list->topLevelItemCount() < 2)
        std::fprintf(stderr, "the list is not full: %d rows\n", list->topLevelItemCount());
    return static_cast<double>(painted.at);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Theme::apply(app);
    const int matches = argc > 1 ? std::max(2, std::atoi(argv[1])) : kDefaultMatches;
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    AppContext context(AppFolder::fromEnvironment());
    MatchLibrary library(context.matchesFolder(), MatchStore(context.matchFilePath()));
    library.settle(QDateTime::currentDateTime(), Language::en);

    const std::string season = largeMatchText(kTagsPerMatch);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < matches; ++i) {
        MatchInfo info;
        info.name = QStringLiteral("Match %1").arg(i + 1);
        info.date = QDate(2026, 1, 1).addDays(i % 365);
        info.opponent = QStringLiteral("Opponent %1").arg(i % 20);
        library.add(info, {season, kTagsPerMatch, QStringLiteral("match-%1.mp4").arg(i)}, now);
    }
    Workspace workspace(MatchStore(context.matchFilePath()));
    QCoro::waitFor(workspace.reopenLastMatch());
    MatchDesk desk(library, workspace, context.settings());

    // Cold: no index, every file read once. Warm: as the page opens every later time.
    std::vector<double> cold;
    std::vector<double> warm;
    const QString index = context.matchesFolder() + QStringLiteral("/index.json");
    for (int run = 0; run < 3; ++run) {
        QFile::remove(index);
        MatchLibrary fresh(context.matchesFolder(), MatchStore(context.matchFilePath()));
        fresh.settle(QDateTime::currentDateTime(), Language::en);
        MatchDesk freshDesk(fresh, workspace, context.settings());
        cold.push_back(openPageOnce(freshDesk, workspace, context.settings()));
    }
    for (int run = 0; run < kRuns; ++run)
        warm.push_back(openPageOnce(desk, workspace, context.settings()));
    std::printf("Matches page, %d matches of %d tags: first painted list %.0f ms (index warm), "
                "%.0f ms (no index yet)\n",
                matches,
                kTagsPerMatch,
                median(warm),
                median(cold));

    const std::string big = largeMatchText(kSwitchTags);
    QString ids[2];
    for (int i = 0; i < 2; ++i) {
        MatchInfo info;
        info.name = QStringLiteral("Switch %1").arg(i + 1);
        library.add(info, {big, kSwitchTags, {}}, now);
        ids[i] = info.id;
    }
    std::vector<double> switches;
    for (int run = 0; run < kRuns * 2 + 1; ++run) {
        QElapsedTimer clock;
        clock.start();
        if (!QCoro::waitFor(desk.open(ids[run % 2])))
            std::fprintf(stderr, "switch %d failed\n", run);
        if (run > 0) // the first leaves the migrated match
            switches.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("Switch between two matches of %d tags, no video: median %.1f ms, worst %.1f ms\n",
                kSwitchTags,
                median(switches),
                *std::max_element(switches.begin(), switches.end()));

    // What a start costs before the window shows, with a very large open match: the first start
    // with a library (the match moves in), then an ordinary start after a clean close, when the
    // match's copy in the library is newer than match.json and must be told apart from it.
    QTemporaryDir startDir;
    const QString startMatches = startDir.filePath(QStringLiteral("matches"));
    const QString startMatch = startDir.filePath(QStringLiteral("match.json"));
    const std::string large = largeMatchText(kStartTags);
    MatchStore(startMatch).writeImmediately(large);
    QElapsedTimer firstClock;
    firstClock.start();
    MatchLibrary first(startMatches, MatchStore(startMatch));
    first.settle(QDateTime::currentDateTime(), Language::en);
    const double firstMs = static_cast<double>(firstClock.nsecsElapsed()) / 1e6;
    // As a session and a clean close leave them: match.json names its id, the copy comes after.
    const auto copy = first.readEntry(first.openInfo().id);
    MatchStore(startMatch).writeImmediately(copy.value());
    MatchStore(first.entryPath(first.openInfo().id)).writeImmediately(copy.value());
    std::vector<double> starts;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        MatchLibrary later(startMatches, MatchStore(startMatch));
        later.settle(QDateTime::currentDateTime(), Language::en);
        starts.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("Start with an open match of %d tags (%zu MB): settling the library takes %.0f ms "
                "the first time (the match moves in), median %.0f ms at a later start\n",
                kStartTags,
                large.size() / 1'000'000,
                firstMs,
                median(starts));
    return 0;
}
