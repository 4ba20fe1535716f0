/*
 * Shows a board in a widget and turns mouse input into signals, without ever changing the board
 * itself. Outside the editor a left press reports the button under it. In the editor a press
 * starts a drag on a handle or a button, moves report new bounds, and the release ends it. The
 * owner answers by handing in a new input through setInput, which replaces the board and schedules
 * a repaint, so pointers into the old board must not outlive a signal.
 */
#include "board/ui/BoardView.h"

#include <QMouseEvent>
#include <QPainter>

BoardView::BoardView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("board-view"));
    // Without tracking, move events arrive only while a mouse button is held, and the cursor would
    // not follow what it hovers over.
    setMouseTracking(true);
    // A quarter of the canvas in each direction, so the proportions match.
    setMinimumSize(240, 135);
}

void BoardView::setInput(Input input)
{
    m_input = std::move(input);
    update();
}

void BoardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The values in braces are matched by position and must keep the order of the fields in
    // BoardPaintInput.
    m_renderer.paint(painter,
                     size(),
                     devicePixelRatioF(),
                     {m_input.board,
                      m_input.flashId,
                      m_input.isRunning,
                      m_input.labelUses,
                      m_input.editing,
                      m_input.selectedId});
}

void BoardView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = geometryNow().toBoard(event->position());
    if (m_input.editing) {
        pressWhileEditing(at);
        return;
    }
    if (const ButtonDef *button = buttonAt(m_input.board, at)) {
        // A copy: the press redraws the board, which replaces the one the button lives in.
        const QString id = button->id;
        emit pressed(id);
    }
}

// Looked up by id on each call, since every new input brings another board. Null when nothing is
// selected or the id is no longer there.
const ButtonDef *BoardView::selectedButton() const
{
    return m_input.selectedId.isEmpty() ? nullptr : findButton(m_input.board, m_input.selectedId);
}

void BoardView::pressWhileEditing(QPointF boardPoint)
{
    // The selected button's handles lie above every button, so they are looked at first.
    if (const ButtonDef *selected = selectedButton()) {
        // A corner in the drag means resizing; the drag begun further down has none and means
        // moving.
        if (const auto corner = BoardEditing::handleAt(selected->bounds, boardPoint)) {
            m_drag = Drag{selected->id, selected->bounds, boardPoint, corner};
            return;
        }
    }
    if (const ButtonDef *button = buttonAt(m_input.board, boardPoint)) {
        // Taken before the selection is reported: the answer replaces the board we were given.
        m_drag = Drag{button->id, button->bounds, boardPoint, std::nullopt};
        emit selectRequested(m_drag->id);
        return;
    }
    // Only remembered here; the selection is cleared on release.
    m_backgroundPressed = true;
}

void BoardView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = geometryNow().toBoard(event->position());
    if (m_drag && (event->buttons() & Qt::LeftButton)) {
        // Measured from the press, not from the previous event, and applied to the bounds at the
        // start. A press at (100, 100) with the pointer now at (130, 110) gives (30, 10) however
        // many events came between, so no error builds up.
        const QPointF movement = at - m_drag->pointer;
        const QRectF bounds = m_drag->corner
                                  ? BoardEditing::resized(m_drag->start, *m_drag->corner, movement)
                                  : BoardEditing::moved(m_drag->start, movement);
        // The button may have left the board during the drag, and then nothing is reported. Equal
        // bounds are not reported either.
        const ButtonDef *button = findButton(m_input.board, m_drag->id);
        if (button && button->bounds != bounds)
            emit boundsChanged(m_drag->id, bounds);
        return;
    }
    updateCursor(at);
}

void BoardView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A tap on the background lets go of the selection; a drag that began on a button never does.
    if (m_backgroundPressed && !m_drag)
        emit selectRequested(QString());
    m_backgroundPressed = false;
    m_drag.reset();
}

// Tests the handles before the buttons, in the same order as pressWhileEditing, so the cursor
// announces what a press would do.
void BoardView::updateCursor(QPointF boardPoint)
{
    if (m_input.editing) {
        if (const ButtonDef *selected = selectedButton()) {
            if (const auto corner = BoardEditing::handleAt(selected->bounds, boardPoint)) {
                // The top left and bottom right handles pull along the falling diagonal, the other
                // two along the rising one.
                const bool falling = *corner == BoardEditing::Corner::topLeft
                                     || *corner == BoardEditing::Corner::bottomRight;
                setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
                return;
            }
        }
    }
    const bool overButton = buttonAt(m_input.board, boardPoint);
    setCursor(overButton ? (m_input.editing ? Qt::SizeAllCursor : Qt::PointingHandCursor)
                         : Qt::ArrowCursor);
}
