#include "stats/ShotMatrix.h"

#include "core/MatchRegister.h"

#include <QSet>

#include <numeric>

int ShotMatrix::rowTotal(int outcome) const
{
    const auto &row = counts[outcome];
    return std::accumulate(row.begin(), row.end(), 0);
}

ShotMatrix shotMatrix(const MatchRegister &matchRegister)
{
    ShotMatrix matrix;
    const QString shot = QString::fromLatin1(ShotMatrix::kShotCategory);
    for (const auto &event : matchRegister.events()) {
        if (event->category != shot)
            continue;
        QSet<QString> labels;
        for (const auto &descriptor : event->descriptors)
            labels.insert(descriptor.id);
        for (std::size_t o = 0; o < ShotMatrix::kOutcomes.size(); ++o) {
            if (!labels.contains(QString::fromLatin1(ShotMatrix::kOutcomes[o])))
                continue;
            for (std::size_t s = 0; s < ShotMatrix::kSituations.size(); ++s) {
                if (labels.contains(QString::fromLatin1(ShotMatrix::kSituations[s])))
                    ++matrix.counts[o][s];
            }
        }
    }
    return matrix;
}
