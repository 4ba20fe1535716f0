// A pointer move repaints only the drawing under the pointer: the others come from a cache. The
// picture must stay the one the whole still paints, in the same stacking, and the cache must
// follow every change of the drawings and of the picture's place.
#include "core/DrawingCache.h"
#include "core/DrawingPainter.h"
#include "workspace/drawing/DrawingRoom.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Two overlapping filled shapes and a line: a wrong stacking changes the overlap's colour.
std::vector<Drawing> threeDrawings()
{
    return {Drawing{Drawing::Shape::zone, {{0.1, 0.1}, {0.6, 0.6}}, 0xFFFF0000},
            Drawing{Drawing::Shape::spotlight, {{0.3, 0.3}, {0.8, 0.8}}, 0xFF00FF00},
            Drawing{Drawing::Shape::line, {{0.0, 0.5}, {1.0, 0.5}}, 0xFF0000FF}};
}

QImage blank()
{
    QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkGray);
    return image;
}

const QRectF kPicture(0, 0, 320, 180);

// As the view paints in draw mode.
QImage
paintedInLayers(DrawingCache &cache, const DrawingRoom &room, const std::vector<Drawing> &stored)
{
    QImage image = blank();
    QPainter painter(&image);
    cache.paint(painter, kPicture, room.layered(stored));
    return image;
}

QImage paintedWhole(const std::vector<Drawing> &drawings)
{
    QImage image = blank();
    QPainter painter(&image);
    paintDrawings(painter, kPicture, drawings);
    return image;
}

// The largest difference of one channel between two pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb l = a.pixel(x, y);
            const QRgb r = b.pixel(x, y);
            largest = std::max({largest,
                                std::abs(qRed(l) - qRed(r)),
                                std::abs(qGreen(l) - qGreen(r)),
                                std::abs(qBlue(l) - qBlue(r))});
        }
    return largest;
}

struct Gesture
{
    const char *name;
    DrawingTool tool;
    std::optional<std::size_t> moved; // a stored drawing taken by the pointer, or a new stroke
    std::optional<std::size_t> point;
};

void PrintTo(const Gesture &gesture, std::ostream *out)
{
    *out << gesture.name;
}

class LayeredPainting : public testing::TestWithParam<Gesture>
{};

TEST_P(LayeredPainting, EveryPointerMovePaintsWhatTheWholeStillPaints)
{
    const Gesture gesture = GetParam();
    const std::vector<Drawing> stored = threeDrawings();
    DrawingRoom room;
    room.setTool(gesture.tool);
    if (gesture.moved)
        room.beginMove(*gesture.moved, stored[*gesture.moved], {0.5, 0.5}, gesture.point);
    else
        room.beginStroke({0.2, 0.8});
    DrawingCache cache;
    for (const PicturePoint at : {PicturePoint{0.45, 0.4}, {0.3, 0.2}, {0.7, 0.6}}) {
        room.movePointer(at);
        // The still as it will be stored: the drawing in its own place, a new one on top.
        const std::optional<Drawing> moving = room.layered(stored).moving;
        ASSERT_TRUE(moving.has_value());
        std::vector<Drawing> expected = stored;
        if (gesture.moved)
            expected[*gesture.moved] = *moving;
        else
            expected.push_back(*moving);
        EXPECT_LE(largestDifference(paintedInLayers(cache, room, stored), paintedWhole(expected)),
                  2)
            << gesture.name << " at " << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures,
    LayeredPainting,
    testing::Values(Gesture{"a new pen stroke", DrawingTool::pen, std::nullopt, std::nullopt},
                    Gesture{"the middle drawing moved", DrawingTool::pick, 1, std::nullopt},
                    Gesture{"the bottom one reshaped", DrawingTool::pick, 0, 1},
                    Gesture{"the top one moved", DrawingTool::pick, 2, std::nullopt}),
    [](const testing::TestParamInfo<Gesture> &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Between two strokes the still changes (a drawing stored, an undo) and the view may be resized:
// the cache never shows what it held before.
TEST(DrawingCache, FollowsTheDrawingsAndThePicturesPlace)
{
    DrawingCache cache;
    std::vector<Drawing> drawings = threeDrawings();
    const auto paintedFromCache = [&](const QRectF &picture) {
        QImage image = blank();
        QPainter painter(&image);
        cache.paint(painter, picture, drawings);
        return image;
    };
    const auto painted = [&](const QRectF &picture) {
        QImage image = blank();
        QPainter painter(&image);
        paintDrawings(painter, picture, drawings);
        return image;
    };
    EXPECT_LE(largestDifference(paintedFromCache(kPicture), painted(kPicture)), 2);
    drawings[0].colour = 0xFFFFFFFF;
    drawings.pop_back();
    EXPECT_LE(largestDifference(paintedFromCache(kPicture), painted(kPicture)), 2)
        << "after the drawings changed";
    const QRectF smaller(40, 20, 160, 90);
    EXPECT_LE(largestDifference(paintedFromCache(smaller), painted(smaller)), 2)
        << "after the picture moved";
    drawings.clear();
    EXPECT_EQ(largestDifference(paintedFromCache(smaller), blank()), 0) << "nothing left";
}

} // namespace
