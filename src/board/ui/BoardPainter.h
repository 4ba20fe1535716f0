#pragma once

#include "board/Board.h"

#include <QPainterPath>
#include <QRectF>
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
// The button drawn on top at a point in board units.
const ButtonDef *buttonAt(const Board &board, const QPointF &boardPoint);

// Draws the canvas, in board units, onto a painter already transformed by the geometry.
void paintBoard(QPainter &painter, const BoardPaintInput &input);
