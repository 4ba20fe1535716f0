// Writes a realistic half of futsal into the application folder ("APPDATA" decides where), so
// that the window can be looked at, screenshotted and tried with a full clip list.
// Usage: demo-match [--busy] [video]
//   --busy: a whole match of a few hundred clips instead of one half with forty
//   video:  the match reopens with it, kick-off at its start
#include "app/AppFolder.h"
#include "core/MatchRegister.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <clocale>
#include <cstdio>
#include <random>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Micros now{0};
    // The demo replaces whatever match was there, video included.
    const QString matchPath = AppFolder::fromEnvironment().filePath(QStringLiteral("match.json"));
    QFile::remove(matchPath);
    Workspace workspace(MatchStore(matchPath), [&now] { return now; });
    QCoro::waitFor(workspace.reopenLastMatch());
    workspace.setPrompts({.confirmReset = [](int) {
        return true;
    }});
    workspace.resetMatch();

    std::mt19937 random(7);
    const char *situations[] = {"SB", "SE", "F", "AP", "CTQ", "DEFALTA"};
    const char *outcomes[] = {"GOAL", "TARGET", "POST", "BLOCK", "OUT"};
    workspace.toggleClock();
    const char *phase = "ATT";
    QStringList arguments = app.arguments().mid(1);
    const bool busy = arguments.removeAll(QStringLiteral("--busy")) > 0;
    const int attacks = busy ? 160 : 20;
    for (int attack = 0; attack < attacks; ++attack) {
        now += std::chrono::seconds(busy ? 4 + random() % 8 : 25 + random() % 20);
        workspace.pressButton(QString::fromLatin1(phase));
        phase = phase[0] == 'A' ? "DEF" : "ATT";
        now += std::chrono::seconds(busy ? 3 + random() % 6 : 10 + random() % 15);
        workspace.pressButton(QStringLiteral("SHOT"));
        workspace.pressButton(QString::fromLatin1(situations[random() % 6]));
        workspace.pressButton(QString::fromLatin1(outcomes[random() % 5]));
    }
    workspace.allOff();
    now += std::chrono::seconds(3);
    workspace.pressButton(QStringLiteral("PP"));
    now += std::chrono::seconds(12);
    workspace.toggleClock();
    const auto &events = workspace.matchRegister().events();
    if (events.size() < 4) {
        std::fprintf(stderr, "demo match: only %zu tags were made\n", events.size());
        return 1;
    }
    workspace.pressRating(events[1], 1);
    workspace.toggleStar(events[1]);
    workspace.pressRating(events[3], -1);
    workspace.setPrompts({.askNote = [](const QString &) -> std::optional<QString> {
        return QStringLiteral(
            "Pivot late tracking back; the winger was left alone at the far post.");
    }});
    workspace.editNote(events[3]);
    workspace.saveMatchNow();
    std::printf("demo match: %zu tags in %s\n",
                events.size(),
                qPrintable(workspace.autosave().store().path()));
    workspace.close();
    if (!arguments.isEmpty()) {
        QFile file(matchPath);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        QJsonObject match = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        match[QStringLiteral("videoPath")] = QFileInfo(arguments.front()).absoluteFilePath();
        match[QStringLiteral("syncOffsetMs")] = 0;
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(match).toJson()) < 0)
            return 1;
        std::printf("demo match: reopens with the video %s\n", qPrintable(arguments.front()));
    }
    return 0;
}
