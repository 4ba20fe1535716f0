#include "board/ui/BoardView.h"

#include <QMouseEvent>
#include <QPainter>

BoardView::BoardView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("board-view"));
    setMouseTracking(true);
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
    if (event->button() != Qt::LeftButton || m_input.editing)
        return;
    if (const ButtonDef *button = buttonAt(m_input.board, geometryNow().toBoard(event->position())))
        emit pressed(button->id);
}

void BoardView::mouseMoveEvent(QMouseEvent *event)
{
    const bool overButton = buttonAt(m_input.board, geometryNow().toBoard(event->position()));
    setCursor(overButton ? (m_input.editing ? Qt::SizeAllCursor : Qt::PointingHandCursor)
                         : Qt::ArrowCursor);
}
