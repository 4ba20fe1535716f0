#pragma once

#include "app/Language.h"
#include "app/Micros.h"
#include "core/MatchStore.h"
#include "stats/ShotMatrix.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a match report shows, already named as the board names things.
struct Report
{
    struct Clip
    {
        QString title;
        Micros matchTime{0};
        QString tag;
        QStringList labels;
        int rating = 0; // 1 good, -1 needs work
        bool starred = false;
        QString note;
        QString videoFile; // relative to the report's folder
        // How long the clip's video plays.
        Micros length{0};
        // Where in the clip's video its poster is taken: past a fade in, which starts black.
        Micros posterAt{0};
        QString posterFile{}; // relative to the report's folder; empty when there is none
        // The matrix's numbers the clip counts in, which filter the list as in the window.
        ShotPlace shot{};
    };
    struct Count
    {
        QString name;
        int count = 0;
    };
    struct Matrix
    {
        QStringList situations;
        QStringList outcomes;
        ShotMatrix counts;
    };

    QString matchName;
    QDate matchDate;
    // The opponent or the competition, as the match's details name it.
    QString opponent;
    std::optional<Matrix> matrix;
    std::vector<Count> tagCounts;
    std::vector<Count> labelCounts;
    std::vector<Clip> clips;
};

// The report as one static page: no script or style from elsewhere and nothing fetched, so that
// it opens by double-click from a folder, a stick or a mail's attachment; the filters and the
// search run in the page.
namespace ReportPage {

inline const QString kIndexFile = QStringLiteral("index.html");
inline const QString kClipsFolder = QStringLiteral("clips");
inline const QString kPostersFolder = QStringLiteral("posters");

QString html(const Report &report, Language language);
// Writes index.html into `folder` (made when missing) through a file renamed into place.
Written write(const QString &folder, const Report &report, Language language);

} // namespace ReportPage
