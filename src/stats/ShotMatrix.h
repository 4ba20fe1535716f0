#pragma once

#include <QString>

#include <array>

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

ShotMatrix shotMatrix(const MatchRegister &matchRegister);
