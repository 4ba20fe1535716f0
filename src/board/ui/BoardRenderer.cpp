/*
 * Paints a board from a kept picture of it at rest and draws on top only what differs: lit
 * buttons, their halos, the counts and the selection. The picture is valid for one size, pixel
 * ratio and board; a change in any of them rebuilds it whole. Halos are kept by button id alone,
 * so they rely on being dropped in that same rebuild.
 */
#include "board/ui/BoardRenderer.h"

#include <QPainter>

#include <algorithm>
#include <vector>

void BoardRenderer::rebuildStill(const QSizeF &area, qreal devicePixelRatio, const Board &board)
{
    // The area is in logical units, the pixmap in device pixels: 400 x 225 at a ratio of 2 needs
    // 800 x 450. The minimum of 1 x 1 keeps an empty widget from producing a null pixmap, which
    // cannot be painted on.
    const QSize pixels = (area * devicePixelRatio).toSize();
    m_still = QPixmap(pixels.expandedTo(QSize(1, 1)));
    // Set before the painter is opened, so that painting happens in logical units and the geometry
    // needs no ratio of its own.
    m_still.setDevicePixelRatio(devicePixelRatio);
    m_still.fill(Qt::transparent);
    QPainter painter(&m_still);
    painter.setTransform(BoardGeometry::fit(area).toWidget());
    paintBoardBackground(painter, board);
    for (const ButtonDef &button : board.buttons)
        paintButton(painter, button, false, false);
    paintBoardFrame(painter);
    // Each halo was drawn for the old scale, ratio and button shape, none of which its key
    // records.
    m_glows.clear();
    m_stillBoard = board;
    m_stillArea = area;
    m_stillRatio = devicePixelRatio;
}

// The reference points into m_glows and is good only until the next insertion or clearing, so use
// it at once.
const QPixmap &BoardRenderer::glowOf(const ButtonDef &button, double scale, qreal devicePixelRatio)
{
    auto it = m_glows.find(button.id);
    if (it != m_glows.end())
        return *it;
    const QRectF reach = button.bounds.adjusted(-kGlowReach, -kGlowReach, kGlowReach, kGlowReach);
    QPixmap glow((reach.size() * scale * devicePixelRatio).toSize().expandedTo(QSize(1, 1)));
    glow.setDevicePixelRatio(devicePixelRatio);
    glow.fill(Qt::transparent);
    QPainter painter(&glow);
    painter.scale(scale, scale);
    // Brings the top left of the enlarged rectangle to the pixmap's corner.
    painter.translate(-reach.topLeft());
    paintButtonGlow(painter, button);
    // Finishes painting before the pixmap is copied into the hash.
    painter.end();
    return *m_glows.insert(button.id, glow);
}

void BoardRenderer::paint(QPainter &painter,
                          const QSizeF &area,
                          qreal devicePixelRatio,
                          const BoardPaintInput &input)
{
    if (area != m_stillArea || devicePixelRatio != m_stillRatio || !(input.board == m_stillBoard))
        rebuildStill(area, devicePixelRatio, input.board);
    painter.drawPixmap(QPointF(0, 0), m_still);
    painter.save();
    // Halo pictures already contain the scale, so they are placed under this transform, at a point
    // mapped by hand; under the board's transform they would be scaled twice.
    const QTransform outer = painter.worldTransform();
    const BoardGeometry geometry = BoardGeometry::fit(area);
    painter.setWorldTransform(geometry.toWidget(), true);
    // Buttons are drawn in press order: whatever this pass draws over the still picture (a lit
    // button, its halo, a count) is covered again by each later button that overlaps it, as a
    // press there goes to the later button.
    std::vector<QRectF> drawnOver;
    const auto overlapsDrawing = [&drawnOver](const QRectF &bounds) {
        return std::any_of(drawnOver.begin(), drawnOver.end(), [&bounds](const QRectF &area) {
            return area.intersects(bounds);
        });
    };
    for (const ButtonDef &button : input.board.buttons) {
        const bool lit = isLit(button, input);
        if (lit || overlapsDrawing(button.bounds)) {
            const bool running = button.kind == ButtonKind::category && input.isRunning
                                 && input.isRunning(button.id);
            if (running) {
                const QRectF reach
                    = button.bounds.adjusted(-kGlowReach, -kGlowReach, kGlowReach, kGlowReach);
                painter.save();
                painter.setWorldTransform(outer);
                painter.drawPixmap(geometry.toWidget().map(reach.topLeft()),
                                   glowOf(button, geometry.scale, devicePixelRatio));
                painter.restore();
                drawnOver.push_back(reach);
            }
            // The halo is already down, so the button is drawn without one.
            paintButton(painter, button, button.id == input.flashId, running, false);
            // Redrawn buttons count as drawing too: if A is lit and B overlaps A, a later C over B
            // is redrawn even where it does not touch A.
            drawnOver.push_back(button.bounds);
        }
        paintBoardOverlay(painter, button, input);
        if (const QRectF area = overlayArea(button, input); !area.isEmpty())
            drawnOver.push_back(area);
    }
    paintEditorSelection(painter, input);
    painter.restore();
}
