// Fills the match library of the application folder ("APPDATA" decides where) with a season's
// worth of matches made from the demo match there, so that the Matches page can be looked at and
// screenshotted. Run demo-match first.
// Usage: demo-library
#include "app/AppContext.h"
#include "core/MatchFile.h"
#include "library/MatchLibrary.h"
#include "library/VersionShelf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <clocale>
#include <cstdio>

namespace {

// The demo match cut down to its first `tags` clips.
std::string firstClips(const MatchFile &file, std::size_t tags)
{
    auto match = file.restore();
    if (!match)
        return {};
    auto &events = match.value().events;
    events.resize(std::min(events.size(), tags));
    return MatchFile::encode(
        {match.value().board, events, file.clock, file.syncOffset, file.videoPath});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    AppContext context(AppFolder::fromEnvironment());
    const auto text = MatchStore(context.matchFilePath()).readText();
    const auto file = text ? MatchFile::parse(*text) : std::nullopt;
    if (!file) {
        std::fprintf(stderr, "demo-library: run demo-match first\n");
        return 1;
    }
    const QDateTime now = QDateTime::currentDateTime();
    MatchLibrary library(context.matchesFolder(), MatchStore(context.matchFilePath()));
    library.settle(now, context.settings().locale());
    MatchInfo open = library.openInfo();
    open.name = QStringLiteral("Semi-final vs Garuda FC");
    open.opponent = QStringLiteral("Garuda FC · Liga Futsal Nusantara");
    open.date = now.date();
    library.setInfo(open, {*text, static_cast<long long>(file->events.size()), {}});

    struct Season
    {
        const char *name;
        const char *opponent;
        int daysAgo;
        std::size_t tags;
        const char *video;
    };
    const Season season[] = {
        {"Quarter-final vs Bintang Timur",
         "Bintang Timur · Liga Futsal Nusantara",
         7,
         38,
         "C:\\Video\\2026-12-09 Bintang Timur.mp4"},
        {"Away at Cahaya", "Cahaya Futsal · league", 14, 31, "/media/club/cahaya-away.mp4"},
        {"Home vs Rajawali", "Rajawali · league", 21, 40, ""},
        {"Cup round 2 vs Samudra", "Samudra FC · cup", 28, 22, "samudra-cup.mkv"},
        {"Friendly vs U-20", "Club U-20 · friendly", 35, 12, ""},
        {"Away at Merapi", "Merapi · league", 42, 35, "merapi.mp4"},
        {"Home vs Pelita", "Pelita Jaya · league", 49, 29, "pelita-home.mp4"},
    };
    QString trashed;
    for (const Season &match : season) {
        MatchInfo info;
        info.name = QString::fromUtf8(match.name);
        info.opponent = QString::fromUtf8(match.opponent);
        info.date = now.date().addDays(-match.daysAgo);
        MatchFile cut = *file;
        if (*match.video)
            cut.videoPath = QString::fromUtf8(match.video);
        else
            cut.videoPath.reset();
        const std::string matchText = firstClips(cut, match.tags);
        library.add(
            info,
            {matchText, static_cast<long long>(match.tags), cut.videoPath.value_or(QString())},
            now.addDays(-match.daysAgo));
        // Last touched the evening after the match, as a real season's files were.
        QFile entry(library.entryPath(info.id));
        if (entry.open(QIODevice::ReadWrite))
            entry.setFileTime(QDateTime(info.date.addDays(1), QTime(21, 40)),
                              QFileDevice::FileModificationTime);
        trashed = info.id;
    }
    library.moveToTrash(trashed, now.addDays(-2));

    // Earlier versions of the open match, as a half of tagging leaves them.
    VersionShelf versions(library.versionsFolder());
    for (int i = 6; i >= 1; --i)
        versions.keep(open.id,
                      firstClips(*file, file->events.size() - static_cast<std::size_t>(i) * 5),
                      static_cast<long long>(file->events.size()) - i * 5,
                      now.addSecs(-i * 300));
    std::printf("%s\n", qPrintable(context.matchesFolder()));
    return 0;
}
