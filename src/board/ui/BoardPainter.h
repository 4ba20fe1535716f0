#pragma once

#include "board/Board.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <QTransform>

#include <functional>

class QPainter;

// Where the 960 x 540 canvas lies in a widget: scaled uniformly to fit and centred.
struct BoardGeometry
{
    static constexpr double kWidth = 960;
    static constexpr double kHeight = 540;

    double scale = 1;
    QPointF origin;

    static BoardGeometry fit(const QSizeF &area);
    QTransform toWidget() const;
    QPointF toBoard(const QPointF &widgetPoint) const;
    QRectF canvasInWidget() const;
};

// What the board is drawn from, given anew for each paint.
struct BoardPaintInput
{
    const Board &board;
    QString flashId{};
    std::function<bool(const QString &)> isRunning{};
    std::function<int(const QString &)> labelUses{};
    bool editing = false;
    QString selectedId{};
};

QPainterPath buttonOutline(ButtonShape shape, const QRectF &rect);
// The part of a button its caption is fitted into.
QRectF captionArea(ButtonShape shape, const QRectF &rect);
// "[s] Shot", or the name alone for a button without a key.
QString buttonCaption(const ButtonDef &button);

// A caption fitted into its area: at the button's font size, or smaller down to a floor, on at
// most three lines; what still does not fit ends the last line with "…". No line is ever cut.
inline constexpr int kCaptionLines = 3;
inline constexpr int kCaptionFloorPixels = 10;
struct CaptionLayout
{
    QFont font;
    QStringList lines;
    double lineHeight = 0;
};
CaptionLayout layoutCaption(const ButtonDef &button);
// The button drawn on top at a point in board units.
const ButtonDef *buttonAt(const Board &board, const QPointF &boardPoint);

// Draws the canvas, in board units, onto a painter already transformed by the geometry.
void paintBoard(QPainter &painter, const BoardPaintInput &input);

// The layers of paintBoard, for a renderer that keeps the still parts in a picture.
void paintBoardBackground(QPainter &painter, const Board &board);
void paintButton(
    QPainter &painter, const ButtonDef &button, bool flashing, bool running, bool withGlow = true);
// The halo of a running TAG, on its own so that it can be kept as a picture.
void paintButtonGlow(QPainter &painter, const ButtonDef &button);
// How far the halo reaches beyond the button, in board units.
inline constexpr double kGlowReach = 20;
// What changes with the match beside a button: a label's count. Drawn with its button, so that a
// later button covers it as it covers the button.
void paintBoardOverlay(QPainter &painter, const ButtonDef &button, const BoardPaintInput &input);
// Where paintBoardOverlay draws, in board units; empty for a TAG.
QRectF overlayArea(const ButtonDef &button, const BoardPaintInput &input);
// The editor's frame and handles round the selected button: above every button.
void paintEditorSelection(QPainter &painter, const BoardPaintInput &input);
void paintBoardFrame(QPainter &painter);
// Flashing or running: drawn differently from the still picture.
bool isLit(const ButtonDef &button, const BoardPaintInput &input);
