/*
 * Counts shots by outcome and situation and finds the clips behind a cell. Both the counting and
 * the finding place a clip through placeInPeriod(), which reads its category and descriptor ids,
 * so they follow the same rule for the same period. A clip may carry several outcomes or
 * situations and then belongs to several cells.
 */
#include "stats/ShotMatrix.h"

#include "core/MatchRegister.h"

#include <QSet>

#include <algorithm>

#include <numeric>

// Sums cells, not clips: a shot with two situations adds 2 to its outcome's row. `outcome` must be
// a valid row index, as it isn't checked.
int ShotMatrix::rowTotal(int outcome) const
{
    const auto &row = counts[outcome];
    return std::accumulate(row.begin(), row.end(), 0);
}

namespace {

// The place of a shot of the period in the matrix; an empty place for any other clip.
ShotPlace placeInPeriod(const TagEvent &event, const std::optional<QString> &period)
{
    ShotPlace place;
    if (event.category != QLatin1String(ShotMatrix::kShotCategory))
        return place;
    // A set, so a descriptor attached twice places the shot once.
    QSet<QString> labels;
    for (const auto &descriptor : event.descriptors)
        labels.insert(descriptor.id);
    if (period && !labels.contains(*period))
        return place;
    for (int o = 0; o < static_cast<int>(ShotMatrix::kOutcomes.size()); ++o)
        if (labels.contains(QString::fromLatin1(ShotMatrix::kOutcomes[o])))
            place.outcomes.push_back(o);
    for (int s = 0; s < static_cast<int>(ShotMatrix::kSituations.size()); ++s)
        if (labels.contains(QString::fromLatin1(ShotMatrix::kSituations[s])))
            place.situations.push_back(s);
    return place;
}

// Within one of the places `numbers` names, or any when `only` is -1.
bool holds(const std::vector<int> &numbers, int only)
{
    // Even without a restriction the list must not be empty: a shot with no situation is in no
    // cell, so it is not found under any situation either.
    return only < 0 ? !numbers.empty()
                    : std::find(numbers.begin(), numbers.end(), only) != numbers.end();
}

} // namespace

std::vector<TagEventPtr>
shotsAt(const MatchRegister &matchRegister, MatrixCell cell, const std::optional<QString> &period)
{
    std::vector<TagEventPtr> shots;
    for (const auto &event : matchRegister.events()) {
        const ShotPlace place = placeInPeriod(*event, period);
        // Each clip is added at most once, so a cell of -1 and -1 can give fewer clips than the
        // counts add up to.
        if (holds(place.outcomes, cell.outcome) && holds(place.situations, cell.situation))
            shots.push_back(event);
    }
    return shots;
}

ShotPlace shotPlace(const TagEvent &event)
{
    return placeInPeriod(event, std::nullopt);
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
        const ShotPlace place = placeInPeriod(*event, period);
        // Outcomes {0, 2} with situation {1} raise counts[0][1] and counts[2][1]; if either list
        // is empty nothing is counted.
        for (int o : place.outcomes)
            for (int s : place.situations)
                ++matrix.counts[o][s];
    }
    return matrix;
}
