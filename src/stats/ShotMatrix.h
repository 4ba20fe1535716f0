#pragma once

#include "core/TagEvent.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class MatchRegister;

// Shots of the match counted by the situation they came from (columns) against how they ended
// (rows). Bound to the ids of the default board.
struct ShotMatrix
{
    static constexpr const char *kShotCategory = "SHOT";
    static constexpr std::array<const char *, 8> kSituations{
        "SB", "SE", "F", "6m", "10m", "AP", "CTQ", "DEFALTA"};
    static constexpr std::array<const char *, 5> kOutcomes{
        "GOAL", "TARGET", "POST", "BLOCK", "OUT"};

    std::array<std::array<int, kSituations.size()>, kOutcomes.size()> counts{};

    int count(int outcome, int situation) const { return counts[outcome][situation]; }
    int rowTotal(int outcome) const;
};

// Only the shots carrying the label `period` count when one is given.
ShotMatrix shotMatrix(const MatchRegister &matchRegister,
                      const std::optional<QString> &period = std::nullopt);

// A number of the matrix the analyst can ask about: a cell, an outcome's row (its total) or a
// situation's column (its header); -1 stands for any.
struct MatrixCell
{
    int outcome = -1;
    int situation = -1;

    bool operator==(const MatrixCell &) const = default;
};

// The shots behind that number, in register order, each once.
std::vector<TagEventPtr> shotsAt(const MatchRegister &matchRegister,
                                 MatrixCell cell,
                                 const std::optional<QString> &period = std::nullopt);

// Where one clip counts in the matrix: the outcome rows and situation columns it carries; both
// empty for a clip that is not a shot.
struct ShotPlace
{
    std::vector<int> outcomes;
    std::vector<int> situations;
};
ShotPlace shotPlace(const TagEvent &event);

// The board's periods: LBL buttons that join every clip by themselves, such as "1st half".
std::vector<QString> periodLabels(const MatchRegister &matchRegister);
