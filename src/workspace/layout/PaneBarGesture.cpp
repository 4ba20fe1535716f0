/*
 * Tells a click from a drag: a press starts afresh, a move reports once when it passes the
 * distance, and a release counts as a click only if no move did.
 */
#include "workspace/layout/PaneBarGesture.h"

void PaneBarGesture::press(QPointF at)
{
    m_pressedAt = at;
    m_pressed = true;
    m_shown = false;
}

bool PaneBarGesture::move(QPointF at)
{
    if (!m_pressed || m_shown || distanceTowardShowing(at) <= kDragToShow)
        return false;
    m_shown = true;
    return true;
}

bool PaneBarGesture::release()
{
    const bool click = m_pressed && !m_shown;
    m_pressed = false;
    return click;
}

double PaneBarGesture::distanceTowardShowing(QPointF at) const
{
    const QPointF moved = at - m_pressedAt;
    switch (m_direction) {
    case ShowDirection::down:
        // y grows downward, so a drag from y 100 to 113 gives 13, past the 12 needed.
        return moved.y();
    case ShowDirection::up:
        return -moved.y();
    case ShowDirection::right:
        return moved.x();
    case ShowDirection::left:
        return -moved.x();
    }
    return 0;
}
