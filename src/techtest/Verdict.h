#pragma once

#include "app/Tr.h"

// What a technical test concludes, computed afresh from its figures whenever the page is drawn.
enum class VerdictState { pass, fail, unknown };

struct Verdict
{
    VerdictState state = VerdictState::unknown;
    LocalText message;
};

namespace VerdictTexts {
inline constexpr Tr pass{"PASS", "LULUS"};
inline constexpr Tr fail{"FAIL", "GAGAL"};
inline constexpr Tr unknown{"NOT RUN", "BELUM DIJALANKAN"};

inline Tr mark(VerdictState state)
{
    switch (state) {
    case VerdictState::pass:
        return pass;
    case VerdictState::fail:
        return fail;
    case VerdictState::unknown:
        break;
    }
    return unknown;
}
} // namespace VerdictTexts
