/*
 * Checks the geometry of dragging and typing on the board's 960 x 540 canvas. Drags snap to a grid
 * of 8 units and are held on the canvas, while typed numbers go in as they are apart from a
 * minimum size of 40 x 32. The functions take a rectangle and return a new one, so each case
 * starts from the same bounds.
 */
#include "board/BoardEditing.h"

#include <gtest/gtest.h>

namespace {

using namespace BoardEditing;

TEST(BoardEditing, MovingSnapsToTheGridAndStaysOnTheCanvas)
{
    const QRectF start(96, 96, 200, 96);
    // The new position is snapped, not the movement: 96 + 5 = 101 goes to 104, and 96 - 4 = 92,
    // halfway between 88 and 96, goes up to 96. The canvas edge wins over the grid, which is why a
    // top of 444, no multiple of 8, is right.
    const std::tuple<QPointF, QRectF, const char *> cases[] = {
        {{3, 3}, start, "3 units do not move it"},
        {{5, -4}, QRectF(104, 96, 200, 96), "rounded to the nearest multiple of 8"},
        {{2000, 0}, QRectF(760, 96, 200, 96), "right edge stops on 960"},
        {{-500, 1000}, QRectF(0, 444, 200, 96), "left on 0, bottom on 540"},
    };
    for (const auto &[movement, expected, what] : cases)
        EXPECT_EQ(moved(start, movement), expected) << what;
    EXPECT_EQ(moved(QRectF(0, 0, 1000, 600), {40, 40}), QRectF(0, 0, 1000, 600))
        << "larger than the canvas: kept at 0";
}

TEST(BoardEditing, ResizingMovesOnlyTheDraggedCornersEdges)
{
    const QRectF start(96, 96, 200, 96); // right 296, bottom 192
    struct Case
    {
        Corner corner;
        QPointF movement;
        QRectF expected;
        const char *what;
    };
    // The dragged edges are snapped and the size follows from them: right 296 + 21 = 317 becomes
    // 320, so the width is 224. The opposite corner stays put, so the minimum size limits how far
    // an edge goes: left stops at 296 - 40 = 256.
    const Case cases[] = {
        {Corner::bottomRight, {-1000, -1000}, QRectF(96, 96, 40, 32), "down to 40 x 32"},
        {Corner::bottomRight, {21, 11}, QRectF(96, 96, 224, 104), "snapped"},
        {Corner::topLeft, {-500, -500}, QRectF(0, 0, 296, 192), "held on the canvas"},
        {Corner::topLeft, {500, 500}, QRectF(256, 160, 40, 32), "not past the far edges"},
        {Corner::topRight, {1000, -30}, QRectF(96, 64, 864, 128), "right on 960"},
        {Corner::bottomLeft, {-12, 1000}, QRectF(88, 96, 208, 444), "bottom on 540"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resized(start, c.corner, c.movement), c.expected) << c.what;
    EXPECT_EQ(resized(QRectF(-20, 10, 50, 40), Corner::topLeft, {0, 0}).left(), 0)
        << "partly off the canvas: the edge stays at 0";
}

TEST(BoardEditing, HandlesSitOnTheCornersOfTheOutline)
{
    const QRectF bounds(100, 100, 200, 96); // outline 96..304, 96..200 (off the grid is fine here)
    // The outline lies 4 units outside the bounds. A point 6 units off a corner still takes its
    // handle, as at (304, 90), while 10 units off misses.
    EXPECT_EQ(handleAt(bounds, {96, 96}), Corner::topLeft);
    EXPECT_EQ(handleAt(bounds, {309, 203}), Corner::bottomRight);
    EXPECT_EQ(handleAt(bounds, {304, 90}), Corner::topRight);
    EXPECT_EQ(handleAt(bounds, {92, 204}), Corner::bottomLeft);
    EXPECT_FALSE(handleAt(bounds, {200, 150}));
    EXPECT_FALSE(handleAt(bounds, {86, 96})) << "10 units away";
}

} // namespace

namespace {

TEST(BoardEditing, TypedNumbersMoveFreelyButKeepTheMinimumSize)
{
    const QRectF start(96, 96, 200, 96);
    // A typed field changes just that one number. Left and top stay where they are when the size
    // is raised to its minimum.
    const std::tuple<BoundsField, double, QRectF, const char *> cases[] = {
        {BoundsField::x, -100, QRectF(-100, 96, 200, 96), "X may leave the canvas"},
        {BoundsField::y, 2000, QRectF(96, 2000, 200, 96), "so may Y"},
        {BoundsField::width, 10, QRectF(96, 96, 40, 96), "W below 40 gives 40"},
        {BoundsField::height, 0, QRectF(96, 96, 200, 32), "H below 32 gives 32"},
        {BoundsField::width, 333, QRectF(96, 96, 333, 96), "W is not snapped"},
    };
    for (const auto &[field, value, expected, what] : cases)
        EXPECT_EQ(withField(start, field, value), expected) << what;
}

} // namespace
