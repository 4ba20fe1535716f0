#pragma once

#include "app/Language.h"
#include "app/Micros.h"
#include "core/MatchStore.h"
#include "stats/ShotMatrix.h"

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
    QString matchDate;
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

QString html(const Report &report, Language language);
// Writes index.html into `folder` (made when missing) through a file renamed into place.
Written write(const QString &folder, const Report &report, Language language);

} // namespace ReportPage
