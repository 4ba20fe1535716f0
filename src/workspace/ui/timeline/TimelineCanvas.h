#pragma once

#include "core/TagEvent.h"
#include "workspace/timeline/TimelineFrame.h"
#include "workspace/timeline/TimelineNavigation.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollBar;
class Settings;
class Workspace;

// The timeline under its header: the ruler, one lane per TAG button with its clips, the playhead
// and the overview bar. Clips are trimmed, moved and retagged here with the mouse; the wheel, the
// trackpad and the overview bar move the window.
class TimelineCanvas : public QWidget
{
    Q_OBJECT
public:
    TimelineCanvas(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    void setOpenClipMenu(std::function<void(const TagEventPtr &, const QPoint &)> open)
    {
        m_openClipMenu = std::move(open);
    }
    // The frame of the last paint: what the pointer is tested against.
    const Timeline::Frame &frame() const { return m_frame; }
    // The TAG a vertical drag would retag the clip to, or empty.
    QString dropTagName() const;
    int laneCount() const;

signals:
    void dropTargetChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum class OverviewGrip { none, thumb, leftHandle, rightHandle };
    struct Drag
    {
        TagEventPtr clip;
        std::uint64_t revision;
        Timeline::ClipDrag gesture;
        double frozenStart;
        QPointF last;
        bool moved = false;
    };

    Timeline::Window currentWindow() const;
    void rebuildFrame();
    // Rebuilt at the next paint or hit test.
    void markFrameStale();
    int laneAt(double y) const;
    std::optional<Timeline::Hit> hitAt(QPointF at);
    // The mark of a still under the pointer, on a clip's bar.
    std::optional<Timeline::StillMarkHit> stillMarkUnder(QPointF at);
    bool inLanes(QPointF at) const;
    bool inOverview(QPointF at) const;
    OverviewGrip overviewGripAt(QPointF at) const;
    Timeline::Overview overview() const;
    void updateScrollBar();
    void setOverviewHovered(bool hovered);

    void pressOnLanes(QMouseEvent *event);
    void dragTo(QPointF at);
    void finishDrag();
    void abandonDrag();
    void seekTo(Micros t);

    Workspace &m_workspace;
    Settings &m_settings;
    std::function<void(const TagEventPtr &, const QPoint &)> m_openClipMenu;
    Timeline::Frame m_frame;
    bool m_frameStale = false;
    std::optional<Drag> m_drag;
    int m_dropLane = -1;
    OverviewGrip m_overviewGrip = OverviewGrip::none;
    double m_overviewLastX = 0;
    bool m_overviewHovered = false;
    QTimer m_overviewTooltip;
    double m_pinchScale = 1.0;
    double m_pinchTotal = 1.0;
    QScrollBar *m_scrollBar;
};
