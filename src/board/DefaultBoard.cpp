/*
 * Builds the starting board from a constant table, one row per button. Each call to defaultBoard
 * walks the rows in order and turns them into ButtonDef values in a fresh Board, so callers may
 * change the result freely. Adding or changing a button means editing a row; only the shape and
 * the board's own name and colours are set in the function.
 */
#include "board/DefaultBoard.h"

namespace {

// Uses plain types and string pointers so that the table can be constexpr. Rows are filled by
// position, so the order of these fields must match the columns of kRows.
struct Row
{
    // Differs from row to row, and must stay so: ExclusionGroups finds buttons and tells them
    // apart by id.
    const char *id;
    const char *name;
    ButtonKind kind;
    CaptureMode mode;
    // Milliseconds. The manual rows have 0 for both times, the automatic ones 5000 and 3000.
    int preMs;
    int postMs;
    // Null for no group. The attacking and defending phases share "phase", which puts them in one
    // exclusion group.
    const char *exclusionGroup;
    bool autoAdd;
    KeyId key;
    // Board units on the 960 x 540 canvas. The top row, for example, starts at 24 with a width of
    // 200, so it ends at 224 and leaves 16 units before the next button at 240.
    double x, y, w, h;
    Argb color;
    FontPreset font;
};

// Short names that keep the table's columns narrow; they are the same values as the enumerators.
constexpr auto TAG = ButtonKind::category;
constexpr auto LBL = ButtonKind::descriptor;
constexpr auto AUTO = CaptureMode::automatic;
constexpr auto MANUAL = CaptureMode::manual;
constexpr auto LARGE = FontPreset::large;
constexpr auto SMALL = FontPreset::small;

// clang-format off
constexpr Row kRows[] = {
    {"SHOT",    "Shot",            TAG, AUTO,   5000, 3000, nullptr, false, 's',  24,  24, 200, 96, 0xFFFF8C3A, LARGE},
    {"ATT",     "Attacking phase", TAG, MANUAL,    0,    0, "phase", false, 'a', 240,  24, 200, 96, 0xFF9B4DE0, LARGE},
    {"DEF",     "Defending phase", TAG, MANUAL,    0,    0, "phase", false, 'd', 456,  24, 200, 96, 0xFF1FA3F0, LARGE},
    {"PP",      "Powerplay 5x4",   TAG, MANUAL,    0,    0, nullptr, false, 'p', 672,  24, 200, 96, 0xFFFFFFFF, LARGE},
    {"SB",      "Kick in",         LBL, AUTO,   5000, 3000, nullptr, false, '1',  24, 152,  88, 64, 0xFFFFD321, SMALL},
    {"SE",      "Corner",          LBL, AUTO,   5000, 3000, nullptr, false, '2', 140, 152,  88, 64, 0xFFFFD321, SMALL},
    {"F",       "Free kick",       LBL, AUTO,   5000, 3000, nullptr, false, '3', 256, 152,  88, 64, 0xFFFFD321, SMALL},
    {"6m",      "Penalty 6m",      LBL, AUTO,   5000, 3000, nullptr, false, '4', 372, 152,  88, 64, 0xFFFFD321, SMALL},
    {"10m",     "Penalty 10m",     LBL, AUTO,   5000, 3000, nullptr, false, '5', 488, 152,  88, 64, 0xFFFFD321, SMALL},
    {"AP",      "Attacking play",  LBL, AUTO,   5000, 3000, nullptr, false, '6', 604, 152,  88, 64, 0xFF00FFF2, SMALL},
    {"CTQ",     "Counter",         LBL, AUTO,   5000, 3000, nullptr, false, '7', 720, 152,  88, 64, 0xFF00FFF2, SMALL},
    {"DEFALTA", "High press",      LBL, AUTO,   5000, 3000, nullptr, false, '8', 836, 152,  88, 64, 0xFF00FFF2, SMALL},
    {"GOAL",    "Goal",            LBL, AUTO,   5000, 3000, nullptr, false, 'g',  24, 248, 112, 64, 0xFF40DC80, SMALL},
    {"TARGET",  "On target",       LBL, AUTO,   5000, 3000, nullptr, false, 't', 168, 248, 112, 64, 0xFF40DC80, SMALL},
    {"POST",    "Post",            LBL, AUTO,   5000, 3000, nullptr, false, 'h', 312, 248, 112, 64, 0xFFFF8C3A, SMALL},
    {"BLOCK",   "Blocked",         LBL, AUTO,   5000, 3000, nullptr, false, 'b', 456, 248, 112, 64, 0xFFEC5D65, SMALL},
    {"OUT",     "Off target",      LBL, AUTO,   5000, 3000, nullptr, false, 'u', 600, 248, 112, 64, 0xFFEC5D65, SMALL},
    {"H1",      "1st half",        LBL, AUTO,   5000, 3000, nullptr, true,  Keys::f1, 24, 440, 112, 56, 0xFFBDBDBD, SMALL},
};
// clang-format on

} // namespace

Board defaultBoard()
{
    Board board;
    board.name = QStringLiteral("Futsal - Tarvik matrix");
    board.background = BoardBackground::plain;
    board.color = 0xFF7F7F7F;
    for (const Row &row : kRows) {
        ButtonDef button;
        // The table's text is read as Latin-1, so a character outside ASCII in a UTF-8 source
        // would come out garbled.
        button.id = QString::fromLatin1(row.id);
        button.name = QString::fromLatin1(row.name);
        button.kind = row.kind;
        button.mode = row.mode;
        button.preMs = std::chrono::milliseconds(row.preMs);
        button.postMs = std::chrono::milliseconds(row.postMs);
        // A null pointer must not be converted: it would set an empty group, whereas the optional
        // has to stay unset for "no group".
        if (row.exclusionGroup)
            button.exclusionGroup = QString::fromLatin1(row.exclusionGroup);
        button.autoAdd = row.autoAdd;
        button.key = row.key;
        button.bounds = QRectF(row.x, row.y, row.w, row.h);
        button.color = row.color;
        // The table has no shape column; every default button is a rectangle.
        button.shape = ButtonShape::rect;
        button.font = row.font;
        board.buttons.push_back(std::move(button));
    }
    return board;
}
