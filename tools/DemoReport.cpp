// Makes a reel with its report page of the demo match's shots (see demo-match), with the real
// ffmpeg, so that the page can be looked at and screenshotted as a coach receives it.
// Usage: demo-report <video> <reel.mp4> [en|id]
#include "app/AppFolder.h"
#include "app/Language.h"
#include "core/MatchRegister.h"
#include "reel/ReelJob.h"
#include "workspace/Workspace.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Titles are drawn with the toolkit's fonts.
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: demo-report <video> <reel.mp4> [en|id]\n");
        return 2;
    }
    const Language language
        = languageFromCode(arguments.value(2, QStringLiteral("en"))).value_or(Language::en);
    Workspace workspace(
        MatchStore(AppFolder::fromEnvironment().filePath(QStringLiteral("match.json"))));
    QCoro::waitFor(workspace.reopenLastMatch());
    std::vector<TagEventPtr> shots;
    for (const TagEventPtr &clip : workspace.matchRegister().events())
        if (clip->category == QLatin1String("SHOT"))
            shots.push_back(clip);
    ReelJobRequest request;
    request.playlist = Playlists::of(QStringLiteral("Shots"), shots);
    // A fade after the second clip: the third clip's poster is taken once its picture is in.
    if (request.playlist.entries.size() > 1)
        request.playlist.entries[1].fadeAfter = true;
    request.videoPath = QFileInfo(arguments[0]).absoluteFilePath();
    request.output = QFileInfo(arguments[1]).absoluteFilePath();
    request.report = ReportHeading{QStringLiteral("Semi-final vs Garuda FC"),
                                   QDate(2026, 12, 17),
                                   QStringLiteral("Garuda FC · Liga Futsal Nusantara"),
                                   language};
    const ReelJobOutcome outcome
        = QCoro::waitFor(runReelJob(workspace.matchRegister(), std::move(request)));
    workspace.close();
    if (outcome.reel.end != ReelResult::End::made || outcome.reportPage.isEmpty()) {
        std::fprintf(stderr, "demo report: %s\n", qPrintable(outcome.reel.log));
        return 1;
    }
    std::printf("%s\n", qPrintable(outcome.reportPage));
    return 0;
}
