/*
 * Draws the default board into off-screen 960 by 540 images and checks the result by its pixels,
 * alongside direct checks of caption layout, canvas fitting and button lookup. A Picture says what
 * is lit and counted, inputFor turns it into the painter's input, and the image then comes either
 * from paintBoard directly or through a BoardRenderer. Many pixel tests draw the same board from
 * two pictures that differ in one respect and compare a small area, so a difference there can only
 * come from that respect.
 */
#include "board/DefaultBoard.h"
#include "board/ui/BoardPainter.h"
#include "board/ui/BoardRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The defaults stand for a board at rest, so draw(board, {}) gives the plain picture that lit ones
// are compared with.
struct Picture
{
    QString flashId{};
    QStringList running{};
    std::map<QString, int> uses{};
};

BoardPaintInput inputFor(const Board &board, const Picture &picture)
{
    // Both lambdas hold the picture by reference, so the input must not outlive it. A temporary
    // passed to draw() or render() lasts until that call's full expression ends, which is long
    // enough.
    return {board,
            picture.flashId,
            [&picture](const QString &id) { return picture.running.contains(id); },
            [&picture](const QString &id) {
                const auto it = picture.uses.find(id);
                // An id without an entry counts as 0, so a test lists only the buttons whose count
                // matters.
                return it == picture.uses.end() ? 0 : it->second;
            }};
}

QImage draw(const Board &board, const Picture &picture)
{
    QImage image(960, 540, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintBoard(painter, inputFor(board, picture));
    // Ends painting before the image is handed back, as a painter must not still be active on an
    // image that is being returned.
    painter.end();
    return image;
}

// Lightness range of the pixels in a rectangle.
std::pair<int, int> lightnessRange(const QImage &image, const QRect &rect)
{
    // The limits start reversed so that the first pixel sets both. An empty rectangle would come
    // back as 255 and 0.
    int darkest = 255;
    int lightest = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            darkest = std::min(darkest, lightness);
            lightest = std::max(lightest, lightness);
        }
    }
    return {darkest, lightest};
}

QRect rectOf(const Board &board, const char *id)
{
    // The id must be on the board, because the result of findButton is used without a check.
    return findButton(board, id)->bounds.toRect();
}

// As the board view draws: a kept still picture, then what is lit.
QImage render(const Board &board, const Picture &picture)
{
    QImage image(960, 540, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    // A new renderer for each call means no still picture is carried over from another board or
    // test.
    BoardRenderer renderer;
    renderer.paint(painter, QSizeF(960, 540), 1.0, inputFor(board, picture));
    painter.end();
    return image;
}

TEST(BoardPicture, ALaterButtonCoversAnEarlierLitOneAndItsCount)
{
    Board board = defaultBoard();
    // DEF (blue) comes after ATT (purple) and lies over its right half; Corner comes after Kick
    // in and lies over its count.
    ButtonDef *def = findButton(board, "DEF");
    // moveLeft keeps the size, so DEF now starts at ATT's middle and hides its right half.
    def->bounds.moveLeft(findButton(board, "ATT")->bounds.center().x());
    ButtonDef *corner = findButton(board, "SE");
    corner->bounds.moveLeft(findButton(board, "SB")->bounds.right() + 2);
    const QPointF overlap(def->bounds.left() + 30, def->bounds.bottom() - 8);
    const QRect countArea
        = QRectF(
              corner->bounds.left() + 4, corner->bounds.top() + 4, 30, corner->bounds.height() - 8)
              .toRect();
    // Both ways of drawing are held to the same stacking. The renderer needs it most, since it
    // adds lit buttons after the still picture and could put ATT on top of DEF.
    for (const auto &draw : {&::render, &::draw}) {
        const QImage lit = draw(board, {.running = {"ATT"}, .uses = {{"SB", 88}}});
        EXPECT_EQ(QColor(lit.pixel(overlap.toPoint())), QColor(0x1F, 0xA3, 0xF0))
            << "the running ATT under DEF stays under it";
        // The same board with SB's count at 0 instead of 88. If any digit showed through Corner,
        // the two crops would differ.
        const QImage unused = draw(board, {.running = {"ATT"}});
        EXPECT_EQ(lit.copy(countArea), unused.copy(countArea))
            << "Kick in's count does not show through Corner";
    }
}

TEST(BoardPicture, CaptionsShrinkThenEndInAnEllipsisAndNeverCutALine)
{
    const Board board = defaultBoard();
    // A copy, so the board itself stays as it was.
    ButtonDef shot = *findButton(board, "SHOT");
    const CaptionLayout roomy = layoutCaption(shot);
    EXPECT_EQ(roomy.lines, QStringList{"[s] Shot"});
    // 1.333 is 96/72, points to pixels: 12 points would give 15.996, rounded to 16.
    EXPECT_EQ(roomy.font.pixelSize(), qRound(fontPointSize(shot.font) * 1.333)) << "full size";

    ButtonDef kickIn = *findButton(board, "SB"); // the smallest size on the board
    // Long names with spaces to break at, and one single word with none. Each is too long even at
    // the smallest font, so each must end in an ellipsis.
    for (const QString &name :
         {QStringLiteral("Transition from defence to attack after regaining possession"),
          QStringLiteral("Pressingthewholepitchwithoutawordbreakanywhere"),
          QStringLiteral("Serangan balik cepat setelah merebut bola di sepertiga akhir")}) {
        kickIn.name = name;
        const CaptionLayout fitted = layoutCaption(kickIn);
        const QRectF area = captionArea(kickIn.shape, kickIn.bounds);
        const QFontMetricsF metrics(fitted.font);
        // Stops here on an empty list, because last() below needs at least one line.
        ASSERT_FALSE(fitted.lines.isEmpty());
        EXPECT_LE(fitted.lines.size(), kCaptionLines);
        EXPECT_LE(fitted.lines.size() * fitted.lineHeight, area.height() + 0.5)
            << "every line whole inside the button";
        for (const QString &line : fitted.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), area.width() + 0.5) << line.toStdString();
        EXPECT_GE(fitted.font.pixelSize(), kCaptionFloorPixels);
        EXPECT_TRUE(fitted.lines.last().endsWith(QChar(0x2026))) << name.toStdString();
    }
}

TEST(BoardPicture, CaptionsAreDarkOnLightButtonsAndWhiteOnDarkOnes)
{
    const Board board = defaultBoard();
    const QImage image = draw(board, {});
    // The middle of a caption area, away from the outline.
    auto caption = [&](const char *id) {
        // Uses the plain rectangle's caption area whatever the button's own shape, then trims 8
        // pixels from each side.
        return captionArea(ButtonShape::rect, findButton(board, id)->bounds)
            .toRect()
            .adjusted(8, 8, -8, -8);
    };
    // On white, the caption supplies the darkest pixel; on purple it supplies the lightest, and
    // the darkest shows that no dark text was mixed in.
    const auto [ppDark, ppLight] = lightnessRange(image, caption("PP")); // white button
    EXPECT_LT(ppDark, 60) << "dark caption on white";
    const auto [attDark, attLight] = lightnessRange(image, caption("ATT")); // purple button
    EXPECT_GT(attLight, 240) << "white caption on purple";
    EXPECT_GT(attDark, 40) << "no near-black caption on purple";
}

TEST(BoardPicture, ARunningTagGlowsAndAFlashLightens)
{
    const Board board = defaultBoard();
    const QImage still = draw(board, {});
    const QImage running = draw(board, {.running = {"ATT"}});
    const QRect att = rectOf(board, "ATT");
    // Six pixels above the top edge, where the button's own fill cannot reach.
    const QPoint above(att.center().x(), att.top() - 6);
    const QColor before(still.pixel(above));
    const QColor glow(running.pixel(above));
    // Measures a shift towards red, not mere brightness: going from (40, 40, 40) to (90, 50, 50)
    // raises red minus green from 0 to 40 and passes, while an even grey lightening leaves it at
    // 0.
    EXPECT_GT(glow.red() - glow.green(), before.red() - before.green() + 20)
        << "reddish halo outside the button";
    const QColor outline(running.pixel(att.center().x(), att.top()));
    EXPECT_GT(outline.red(), 150) << "accent outline while running";

    const QImage flashing = draw(board, {.flashId = "SHOT"});
    const QRect shot = rectOf(board, "SHOT");
    const QPoint inside(shot.left() + 10, shot.bottom() - 10);
    EXPECT_GT(QColor(flashing.pixel(inside)).lightness(),
              QColor(still.pixel(inside)).lightness() + 20);
}

TEST(BoardPicture, LabelButtonsShowTheirCountBesideThem)
{
    const Board board = defaultBoard();
    const QRect goal = rectOf(board, "GOAL");
    // A strip 24 pixels wide just right of the button, trimmed by 8 at top and bottom to stay
    // level with its middle.
    const QRect countArea(goal.right() + 6, goal.top() + 8, 24, goal.height() - 16);
    const QImage zero = draw(board, {});
    const QImage three = draw(board, {.uses = {{"GOAL", 3}}});
    EXPECT_GT(lightnessRange(zero, countArea).second, 220) << "0 is shown too";
    EXPECT_NE(zero.copy(countArea), three.copy(countArea)) << "the count changes the digits";
    const QRect tag = rectOf(board, "SHOT");
    EXPECT_EQ(zero.copy(QRect(tag.right() + 8, tag.top() + 30, 20, 30)),
              three.copy(QRect(tag.right() + 8, tag.top() + 30, 20, 30)))
        << "TAG buttons have no count";
}

TEST(BoardPicture, TheKeptStillPictureDrawsWhatAFullPaintDraws)
{
    const Board board = defaultBoard();
    const Picture picture{.flashId = "SHOT", .running = {"ATT"}, .uses = {{"GOAL", 7}}};
    const QImage full = draw(board, picture);
    BoardRenderer renderer;
    QImage kept(960, 540, QImage::Format_ARGB32_Premultiplied);
    for (int paint = 0; paint < 2; ++paint) { // the second paint reuses the still picture
        // Wiped before each paint, so the second must produce the whole picture itself and cannot
        // lean on pixels left by the first.
        kept.fill(Qt::black);
        QPainter painter(&kept);
        renderer.paint(painter,
                       QSizeF(960, 540),
                       1.0,
                       {board,
                        picture.flashId,
                        [&](const QString &id) { return picture.running.contains(id); },
                        [&](const QString &id) {
                            return id == "GOAL" ? 7 : 0;
                        }});
    }
    long long difference = 0;
    for (int y = 0; y < 540; ++y) {
        for (int x = 0; x < 960; ++x) {
            const QColor a(full.pixel(x, y));
            const QColor b(kept.pixel(x, y));
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                          + std::abs(a.blue() - b.blue());
        }
    }
    // The three channel differences are summed and spread over 518,400 pixels. That absorbs slight
    // rounding, yet 6,000 pixels off by 100 each already give 1.16 and fail.
    EXPECT_LT(difference / (960.0 * 540.0), 1.0) << "mean channel difference per pixel";
}

TEST(BoardPicture, FitsTheCanvasAndFindsTheTopButton)
{
    // Height limits the scale to 540/540 = 1. The board then takes 960 of the 1920 width, and the
    // spare 960 is split into 480 on each side.
    const auto wide = BoardGeometry::fit(QSizeF(1920, 540));
    EXPECT_DOUBLE_EQ(wide.scale, 1);
    EXPECT_DOUBLE_EQ(wide.origin.x(), 480);
    // Here width is the limit: 480/960 = 0.5.
    EXPECT_DOUBLE_EQ(BoardGeometry::fit(QSizeF(480, 540)).scale, 0.5);
    EXPECT_EQ(wide.toBoard(QPointF(480 + 30, 30)), QPointF(30, 30));

    Board board = defaultBoard();
    EXPECT_EQ(buttonAt(board, QPointF(30, 30))->id, "SHOT");
    // Covers x and y from 20 to 70, so it overlaps SHOT at (30, 30). Added last, it is drawn on
    // top and must be the one found.
    board.buttons.push_back(ButtonDef{.id = "TOP", .bounds = QRectF(20, 20, 50, 50)});
    EXPECT_EQ(buttonAt(board, QPointF(30, 30))->id, "TOP");
    EXPECT_EQ(buttonAt(board, QPointF(5, 5)), nullptr);
}

TEST(BoardPicture, ShapesAndCaptions)
{
    const QRectF rect(0, 0, 100, 50);
    EXPECT_TRUE(buttonOutline(ButtonShape::triangle, rect).contains(QPointF(50, 40)));
    EXPECT_FALSE(buttonOutline(ButtonShape::triangle, rect).contains(QPointF(5, 5)));
    EXPECT_FALSE(buttonOutline(ButtonShape::star, rect).contains(QPointF(2, 2)));
    EXPECT_TRUE(buttonOutline(ButtonShape::star, rect).contains(QPointF(50, 25)));
    // The box runs from x 9 to 64, leaving more room on the side of the tip, and takes the middle
    // half of the height, 12.5 to 37.5.
    EXPECT_EQ(captionArea(ButtonShape::triangleRight, rect), QRectF(9, 12.5, 55, 25));
    const Board board = defaultBoard();
    EXPECT_EQ(buttonCaption(*findButton(board, "SHOT")), "[s] Shot");
    EXPECT_EQ(buttonCaption(*findButton(board, "H1")), "[f1] 1st half");
    // With only a name set, the caption has no bracketed prefix.
    EXPECT_EQ(buttonCaption(ButtonDef{.name = "Plain"}), "Plain");
}

} // namespace
