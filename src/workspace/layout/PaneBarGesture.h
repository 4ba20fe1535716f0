#pragma once

#include <QPointF>

// Which way a hidden pane's bar must be dragged to bring the pane back: toward where it shows.
enum class ShowDirection { down, up, right, left };

// The pointer on a hidden pane's bar: a click shows the pane, and so does a drag of more than
// 12 units the way the bar names, counted from where this drag started. Either shows it once.
class PaneBarGesture
{
public:
    static constexpr double kDragToShow = 12.0;

    explicit PaneBarGesture(ShowDirection direction)
        : m_direction(direction)
    {}

    void press(QPointF at);
    // True the first time the drag passes the distance; the pane shows then, not at the release.
    bool move(QPointF at);
    // True when the press ends as a click: it did not already show the pane by dragging.
    bool release();

private:
    double distanceTowardShowing(QPointF at) const;

    ShowDirection m_direction;
    QPointF m_pressedAt;
    bool m_pressed = false;
    bool m_shown = false;
};
