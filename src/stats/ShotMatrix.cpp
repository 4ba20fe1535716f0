#include "stats/ShotMatrix.h"

#include "core/MatchRegister.h"

#include <QSet>

#include <numeric>

int ShotMatrix::rowTotal(int outcome) const
{
    const auto &row = counts[outcome];
    return std::accumulate(row.begin(), row.end(), 0);
}

namespace {

// The labels of a shot of the period, or nothing for any other clip.
std::optional<QSet<QString>> shotLabels(const TagEvent &event, const std::optional<QString> &period)
{
    if (event.category != QLatin1String(ShotMatrix::kShotCategory))
        return std::nullopt;
    QSet<QString> labels;
    for (const auto &descriptor : event.descriptors)
        labels.insert(descriptor.id);
    if (period && !labels.contains(*period))
        return std::nullopt;
    return labels;
}

bool hasAny(const QSet<QString> &labels, const auto &ids, int only)
{
    for (int i = 0; i < static_cast<int>(ids.size()); ++i)
        if ((only < 0 || only == i) && labels.contains(QString::fromLatin1(ids[i])))
            return true;
    return false;
}

} // namespace

std::vector<TagEventPtr>
shotsAt(const MatchRegister &matchRegister, MatrixCell cell, const std::optional<QString> &period)
{
    std::vector<TagEventPtr> shots;
    for (const auto &event : matchRegister.events()) {
        const auto labels = shotLabels(*event, period);
        if (labels && hasAny(*labels, ShotMatrix::kOutcomes, cell.outcome)
            && hasAny(*labels, ShotMatrix::kSituations, cell.situation))
            shots.push_back(event);
    }
    return shots;
}

ShotPlace shotPlace(const TagEvent &event)
{
    ShotPlace place;
    const auto labels = shotLabels(event, std::nullopt);
    if (!labels)
        return place;
    for (int o = 0; o < static_cast<int>(ShotMatrix::kOutcomes.size()); ++o)
        if (labels->contains(QString::fromLatin1(ShotMatrix::kOutcomes[o])))
            place.outcomes.push_back(o);
    for (int s = 0; s < static_cast<int>(ShotMatrix::kSituations.size()); ++s)
        if (labels->contains(QString::fromLatin1(ShotMatrix::kSituations[s])))
            place.situations.push_back(s);
    return place;
}

std::vector<QString> periodLabels(const MatchRegister &matchRegister)
{
    std::vector<QString> periods;
    for (const ButtonSummary &button : matchRegister.buttons())
        if (button.kind == ButtonKind::descriptor && button.autoAdd)
            periods.push_back(button.id);
    return periods;
}

ShotMatrix shotMatrix(const MatchRegister &matchRegister, const std::optional<QString> &period)
{
    ShotMatrix matrix;
    for (const auto &event : matchRegister.events()) {
        const auto shot = shotLabels(*event, period);
        if (!shot)
            continue;
        const QSet<QString> &labels = *shot;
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
