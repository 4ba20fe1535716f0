/*
 * Shows the match as lanes of clips under a ruler, with an overview bar at the foot, and turns
 * mouse, wheel and pinch into calls on the workspace. Painting and hit tests share one frame,
 * built from the board, the clips, the visible window and the match time; it is marked stale when
 * the window or time moves and rebuilt before its next use. The workspace holds the window and the
 * clips, and its changed signal brings their new state back here. A drag runs from pressOnLanes()
 * through dragTo() to finishDrag(), or ends early in abandonDrag().
 */
#include "workspace/ui/timeline/TimelineCanvas.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"
#include "workspace/timeline/TimelineTexts.h"
#include "workspace/ui/timeline/TimelinePainter.h"

#include <QCoroTask>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

using namespace Timeline;

namespace {
constexpr int kOverviewTooltipMs = 900;
constexpr int kScrollBarWidth = 8;
} // namespace

// The workspace and settings are kept as references and must outlive the canvas. The scroll bar is
// a child placed by hand in updateScrollBar(), not by a layout.
TimelineCanvas::TimelineCanvas(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("timeline-canvas"));
    // Moves have to arrive with no button held, for the cursor shapes and the overview's
    // highlight.
    setMouseTracking(true);
    // Tells Qt not to clear the background first, so each paint has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Leaves room for the ruler, one lane and the overview.
    setMinimumHeight(static_cast<int>(kRulerHeight + kLaneHeight + Overview::kHeight));
    m_scrollBar->hide();
    // Scrolling moves the lanes at paint time only, so the frame stays valid and a repaint is
    // enough.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    m_overviewTooltip.setSingleShot(true);
    m_overviewTooltip.setInterval(kOverviewTooltipMs);
    connect(&m_overviewTooltip, &QTimer::timeout, this, [this] {
        if (m_overviewHovered)
            QToolTip::showText(
                QCursor::pos(), TimelineTexts::overviewTooltip.in(m_settings.locale()), this);
    });
    // A change of the workspace may replace the board the frame points into, so the frame is
    // rebuilt at once; after a new window or match time it is rebuilt by the repaint, or by the
    // pointer if that comes first.
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        // The dragged clip left the match or was written meanwhile (an undo, a redo or a delete
        // during the drag): the drag ends here and its release does nothing.
        if (m_drag
            && (!m_workspace.matchRegister().contains(m_drag->clip)
                || m_drag->clip->revision != m_drag->revision))
            abandonDrag();
        // This comes after the check of the drag, because a running drag freezes the window's
        // start and the frame must be built with the start that holds now.
        if (changes
            & (Change::clips | Change::selection | Change::board | Change::video | Change::clock)) {
            rebuildFrame();
            updateScrollBar();
            update();
        } else if (changes & Change::timeline) {
            // The window moved or a trim is shown: the frame is rebuilt by the next paint, once,
            // however many wheel steps come before it.
            markFrameStale();
        }
    });
    connect(&m_workspace.matchTimeNotifier(),
            &MatchTimeNotifier::changed,
            this,
            &TimelineCanvas::markFrameStale);
    // Gives laneCount() and the hit tests a frame to work on before the first paint.
    rebuildFrame();
}

// Empty when no other lane is aimed at. The upper bound matters because a new board can leave the
// frame with fewer lanes than when the index was taken.
QString TimelineCanvas::dropTagName() const
{
    if (m_dropLane < 0 || m_dropLane >= laneCount())
        return {};
    return m_frame.lanes[static_cast<std::size_t>(m_dropLane)].button->name;
}

int TimelineCanvas::laneCount() const
{
    return static_cast<int>(m_frame.lanes.size());
}

// The stretch of time the lanes show. During a drag the start stays as it was at the press;
// otherwise a window that follows the match time would slide under the pointer and change the clip
// while the mouse rests. The span is always the current one.
Window TimelineCanvas::currentWindow() const
{
    const TimelineView &view = m_workspace.timelineView();
    const double start
        = m_drag ? m_drag->frozenStart : view.effectiveStart(m_workspace.matchTimeSeconds());
    return {start, view.span(), TimelineLayout::laneWidth(size())};
}

// Only sets the flag and asks for a paint. Qt merges pending updates, so many calls in a row cost
// one rebuild.
void TimelineCanvas::markFrameStale()
{
    m_frameStale = true;
    update();
}

// Replaces the frame as a whole. Lane indexes and pointers taken from the old one do not carry
// over.
void TimelineCanvas::rebuildFrame()
{
    m_frameStale = false;
    m_frame = buildFrame(m_workspace.board(),
                         m_workspace.matchRegister(),
                         currentWindow(),
                         m_workspace.matchTime(),
                         m_workspace.liveTrim());
}

// Computed from the current window on each call, so nothing has to be kept in step. Its positions
// count from the overview's own bar, not from the widget's left edge.
Overview TimelineCanvas::overview() const
{
    const Window window = currentWindow();
    return Overview::compute(TimelineLayout::overviewBarWidth(size()),
                             m_workspace.matchLength(),
                             window.start,
                             window.span,
                             m_workspace.matchTimeSeconds());
}

void TimelineCanvas::paintEvent(QPaintEvent *)
{
    // Done even when the frame is not marked stale: a resize changes the lane width and repaints
    // without setting the flag.
    rebuildFrame();
    QPainter painter(this);
    // Holds pointers to the frame, the board and the gaps, so it must not outlive this paint.
    TimelinePicture picture;
    picture.frame = &m_frame;
    picture.board = &m_workspace.board();
    picture.size = size();
    picture.laneScroll = m_scrollBar->value();
    picture.selected = m_workspace.selection().selected();
    picture.syncOffset = m_workspace.syncOffset();
    // Most videos have no gaps: their name is not looked up ten times a second for nothing.
    if (const VideoSession *video = m_workspace.videoSession(); video && !video->gaps().empty()) {
        picture.gaps = &video->gaps();
        picture.gapLabel = TimelineTexts::noPicture.in(m_settings.locale());
    }
    picture.dropLane = m_dropLane;
    picture.overview = overview();
    picture.overviewHovered = m_overviewHovered;
    paintTimeline(painter, picture);
}

void TimelineCanvas::resizeEvent(QResizeEvent *)
{
    updateScrollBar();
}

// Fits the scroll range to the lanes that do not fit. If they need 300 px and 240.5 are visible,
// the overflow is 59.5, rounded up to 60 so the last lane can be reached in full. With room to
// spare the overflow is negative, the range becomes 0 to 0, which also returns the value to 0, and
// the bar is hidden.
void TimelineCanvas::updateScrollBar()
{
    const double top = TimelineLayout::lanesTop();
    const double visible = TimelineLayout::lanesBottom(size()) - top;
    const int overflow = static_cast<int>(std::ceil(laneCount() * kLaneHeight - visible));
    m_scrollBar->setRange(0, std::max(0, overflow));
    m_scrollBar->setPageStep(static_cast<int>(visible));
    m_scrollBar->setSingleStep(static_cast<int>(kLaneHeight));
    m_scrollBar->setGeometry(width() - kScrollBarWidth,
                             static_cast<int>(top),
                             kScrollBarWidth,
                             static_cast<int>(visible));
    m_scrollBar->setVisible(overflow > 0);
}

// Tests the height only, so the column of lane names counts as well; callers that need a time also
// compare x with kLabelWidth.
bool TimelineCanvas::inLanes(QPointF at) const
{
    return at.y() >= TimelineLayout::lanesTop() && at.y() < TimelineLayout::lanesBottom(size());
}

bool TimelineCanvas::inOverview(QPointF at) const
{
    return at.y() >= TimelineLayout::overviewTop(size()) && at.x() >= kLabelWidth
           && at.x() < kLabelWidth + TimelineLayout::overviewBarWidth(size());
}

// The lane at a widget height, with scrolling counted in, or -1. The rounding must be downwards: a
// quarter lane above the first gives floor(-0.25), which is -1, where the cast alone would give 0
// and pick the first lane.
int TimelineCanvas::laneAt(double y) const
{
    const double offset = y - TimelineLayout::lanesTop() + m_scrollBar->value();
    const int lane = static_cast<int>(std::floor(offset / kLaneHeight));
    return lane >= 0 && lane < laneCount() ? lane : -1;
}

// The clip part under the pointer, or nothing over the names, the ruler, the overview or empty
// lane. It first brings a stale frame up to date, so a click is tested against the present window
// even if no paint came in between.
std::optional<Hit> TimelineCanvas::hitAt(QPointF at)
{
    if (m_frameStale)
        rebuildFrame();
    if (!inLanes(at) || at.x() < kLabelWidth)
        return std::nullopt;
    const int lane = laneAt(at.y());
    if (lane < 0)
        return std::nullopt;
    return hitTest(m_frame.lanes[static_cast<std::size_t>(lane)], at.x() - kLabelWidth);
}

// Finds a still's mark, which counts only where a clip is hit. That first test also refreshes the
// frame and ensures that the lane below is a valid index.
std::optional<StillMarkHit> TimelineCanvas::stillMarkUnder(QPointF at)
{
    if (!hitAt(at))
        return std::nullopt;
    const int lane = laneAt(at.y());
    const double laneFoot
        = TimelineLayout::lanesTop() - m_scrollBar->value() + (lane + 1) * kLaneHeight;
    // Distance from the mark's middle, which lies a fixed height above the lane's foot. Two pixels
    // beyond the mark still count, to make it easier to hit.
    const double fromMark = laneFoot - kStillMarkAboveFoot - at.y();
    if (std::abs(fromMark) > kStillMarkHalf + 2)
        return std::nullopt;
    return stillMarkAt(m_frame.lanes[static_cast<std::size_t>(lane)],
                       m_workspace.syncOffset(),
                       at.x() - kLabelWidth);
}

// Tells what a press on the overview would take hold of. The handles are tested before the thumb
// because each reaches half its width into it; on a thumb so narrow that both are in reach, the
// left one wins. The bare track gives none.
TimelineCanvas::OverviewGrip TimelineCanvas::overviewGripAt(QPointF at) const
{
    const Overview o = overview();
    if (o.empty() || !inOverview(at))
        return OverviewGrip::none;
    const double left = kLabelWidth + Overview::kTrackInset + o.thumbLeft;
    const double right = left + o.thumbWidth;
    const double reach = Overview::kHandle / 2;
    if (std::abs(at.x() - left) <= reach)
        return OverviewGrip::leftHandle;
    if (std::abs(at.x() - right) <= reach)
        return OverviewGrip::rightHandle;
    if (at.x() > left && at.x() < right)
        return OverviewGrip::thumb;
    return OverviewGrip::none;
}

// Does nothing without a video. The seek runs as a detached coroutine, so the caller goes on
// before it has finished.
void TimelineCanvas::seekTo(Micros t)
{
    if (m_workspace.hasVideo())
        startDetached(m_workspace.seekToMatchTime(t));
}

// Presses on the overview are handled completely here and never reach the lanes.
void TimelineCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    if (inOverview(at)) {
        const Overview o = overview();
        if (o.empty() || event->button() != Qt::LeftButton)
            return;
        m_overviewGrip = overviewGripAt(at);
        m_overviewLastX = at.x();
        // On the bare track the window jumps to the place clicked and no grip is held, so moving
        // on with the button down does not drag it.
        if (m_overviewGrip == OverviewGrip::none) {
            const auto change = clickOverview(o, at.x() - kLabelWidth, currentWindow().span);
            m_workspace.setTimelineWindow(change.start, change.span);
        }
        return;
    }
    if (inLanes(at))
        pressOnLanes(event);
}

// Right button: select the clip and open its menu. Left button: go to a still's mark, seek on
// empty lane, or select the clip and begin a drag, which the release may yet turn into a click.
void TimelineCanvas::pressOnLanes(QMouseEvent *event)
{
    const QPointF at = event->position();
    const auto hit = hitAt(at);
    if (event->button() == Qt::RightButton) {
        if (hit) {
            m_workspace.selectClip(hit->event);
            if (m_openClipMenu)
                m_openClipMenu(hit->event, event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Tested before the clip, since a mark lies on one and the press would otherwise start a drag.
    if (const auto mark = stillMarkUnder(at)) {
        m_workspace.goToStill(mark->clip, mark->videoAt);
        return;
    }
    const Window window = currentWindow();
    if (!hit) {
        if (window.laneWidth > 0 && at.x() >= kLabelWidth)
            seekTo(wholeMsFromSeconds(window.timeAt(at.x() - kLabelWidth)));
        return;
    }
    const TagEventPtr clip = hit->event;
    m_workspace.selectClip(clip);
    // Looked up after the selection, which can rebuild the frame through the changed signal.
    const int lane = m_frame.laneOf(clip->category);
    // The clip's revision is kept so that the changed handler can tell when something else has
    // written to the clip. The window's start is the one currentWindow() then returns for the
    // whole drag.
    m_drag = Drag{clip,
                  clip->revision,
                  ClipDrag(hit->edge, clip->start, clip->end, clip->open, lane),
                  window.start,
                  at};
    if (hit->edge == ClipEdge::body && !clip->open)
        setCursor(Qt::ClosedHandCursor);
}

// A clip drag comes first, then a grip on the overview, and only with neither held does the move
// count as hovering.
void TimelineCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    if (m_drag && (event->buttons() & Qt::LeftButton)) {
        dragTo(at);
        return;
    }
    if (m_overviewGrip != OverviewGrip::none && (event->buttons() & Qt::LeftButton)) {
        const double movement = at.x() - m_overviewLastX;
        // Movement is measured from the previous move, as each step is applied to the window the
        // last one left behind. The position is therefore stored even when the overview turns out
        // empty.
        m_overviewLastX = at.x();
        const Overview o = overview();
        if (o.empty())
            return;
        const Window window = currentWindow();
        WindowChange change{window.start, window.span};
        switch (m_overviewGrip) {
        case OverviewGrip::thumb:
            change = dragThumb(o, window.start, window.span, movement);
            break;
        case OverviewGrip::leftHandle:
            change = dragLeftHandle(o, window.start, window.span, movement);
            break;
        case OverviewGrip::rightHandle:
            change = dragRightHandle(o, window.start, window.span, movement);
            break;
        case OverviewGrip::none:
            break;
        }
        m_workspace.setTimelineWindow(change.start, change.span);
        return;
    }
    setOverviewHovered(inOverview(at) && !overview().empty());
    if (m_overviewHovered) {
        const OverviewGrip grip = overviewGripAt(at);
        setCursor(grip == OverviewGrip::thumb  ? Qt::OpenHandCursor
                  : grip == OverviewGrip::none ? Qt::ArrowCursor
                                               : Qt::SizeHorCursor);
        return;
    }
    const auto hit = hitAt(at);
    if (!hit)
        setCursor(Qt::ArrowCursor);
    else if (hit->edge != ClipEdge::body)
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(hit->event->open ? Qt::ArrowCursor : Qt::OpenHandCursor);
}

// Feeds one step to the gesture. Sideways it trims or moves the clip live; up or down it only
// marks the lane to drop on, and the category changes at the release.
void TimelineCanvas::dragTo(QPointF at)
{
    Drag &drag = *m_drag;
    // The body of a running clip cannot be moved: its end belongs to the clock.
    if (drag.gesture.edge() == ClipEdge::body && drag.clip->open)
        return;
    const QPointF delta = at - drag.last;
    drag.last = at;
    drag.gesture.move(delta.x(), delta.y());
    if (drag.gesture.axis() == ClipDrag::Axis::vertical) {
        const int target = drag.gesture.targetLane(laneCount());
        // Back over its own lane the clip has no drop target, so a release there changes nothing.
        const int drop = target != drag.gesture.originLane() ? target : -1;
        if (drop != m_dropLane) {
            m_dropLane = drop;
            emit dropTargetChanged();
            update();
        }
        return;
    }
    // Empty when the gesture has no new times to show.
    const auto times = drag.gesture.times(currentWindow(), m_workspace.matchTime());
    if (!times)
        return;
    // Compares with what is on screen: the live trim if there is one, else the clip itself. A step
    // that changes nothing is dropped before it counts as movement, so a slight tremble does not
    // turn a click into a trim. The end of a running clip is ignored, as it belongs to the clock.
    const auto &shown = m_workspace.liveTrim();
    const Micros shownStart = shown ? shown->start : drag.clip->start;
    const Micros shownEnd = shown ? shown->end : drag.clip->end;
    if (times->start == shownStart && (drag.clip->open || times->end == shownEnd))
        return;
    drag.moved = true;
    m_workspace.trimClipLive(
        drag.clip, times->start, times->end, drag.gesture.edge() == ClipEdge::end);
}

void TimelineCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_overviewGrip = OverviewGrip::none;
    if (m_drag)
        finishDrag();
}

// Completes the drag: writes the trim, moves the clip to the lane dropped on, or seeks if it was
// only a click.
void TimelineCanvas::finishDrag()
{
    Drag drag = std::move(*m_drag);
    // Cleared before the workspace is called. Its changed signal would otherwise find the clip's
    // revision altered by this very drag and abandon it, losing the drop lane.
    m_drag.reset();
    const ClipDrag &gesture = drag.gesture;
    // A vertical gesture never sets moved, so it has to be excluded separately.
    const bool click = !drag.moved && gesture.axis() != ClipDrag::Axis::vertical;
    m_workspace.finishTrim();
    if (m_dropLane >= 0) {
        // Copied out of the frame, because moving the clip can rebuild it. The drop lane is reset
        // before the signal, so that whoever asks for the tag name then gets an empty one.
        const QString category = m_frame.lanes[static_cast<std::size_t>(m_dropLane)].button->id;
        m_dropLane = -1;
        emit dropTargetChanged();
        m_workspace.moveClipToCategory(drag.clip, category);
    }
    if (click && m_workspace.matchRegister().contains(drag.clip))
        seekTo(gesture.edge() == ClipEdge::end ? drag.clip->end : drag.clip->start);
    // With the drag gone the window's start is no longer frozen, so the frame is built anew at
    // once.
    setCursor(Qt::ArrowCursor);
    rebuildFrame();
    update();
}

// Forgets the drag without writing a trim or moving the clip. The later release finds no drag and
// does nothing more.
void TimelineCanvas::abandonDrag()
{
    m_drag.reset();
    if (m_dropLane >= 0) {
        m_dropLane = -1;
        emit dropTargetChanged();
    }
    setCursor(Qt::ArrowCursor);
}

// Qt sends this in place of the second press. On the overview's thumb it shows the whole match.
void TimelineCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton
        && overviewGripAt(event->position()) == OverviewGrip::thumb) {
        const auto change = wholeMatch(m_workspace.matchLength());
        m_workspace.setTimelineWindow(change.start, change.span);
        return;
    }
    // A second click on the lanes is a click like the first.
    mousePressEvent(event);
}

// Scrolls the lanes, pans or zooms, as wheel() decides. Elsewhere the event is ignored and so
// passes on to the parent.
void TimelineCanvas::wheelEvent(QWheelEvent *event)
{
    const QPointF at = event->position();
    const Window window = currentWindow();
    // Trackpads report pixels; an ordinary wheel gives only the angle, 120 for a usual notch.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    if (inLanes(at) && at.x() < kLabelWidth && m_scrollBar->maximum() > 0 && delta.y() != 0) {
        // Over the lane names there is no time to pan or zoom: the wheel scrolls the lanes.
        m_scrollBar->setValue(m_scrollBar->value() - delta.y());
        event->accept();
        return;
    }
    if (!inLanes(at) || at.x() < kLabelWidth || window.laneWidth <= 0) {
        event->ignore();
        return;
    }
    WheelInput input;
    // Qt counts up and left as positive, the input counts right and down. A notch towards the user
    // is -120 and becomes 120 down.
    input.right = -delta.x();
    input.down = -delta.y();
    input.shift = event->modifiers() & Qt::ShiftModifier;
    input.zoomModifier
        = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    input.pointerX = at.x() - kLabelWidth;
    input.lanesCanScroll = m_scrollBar->maximum() > 0;
    const WheelResult result = wheel(input, window.start, window.span, window.laneWidth);
    if (const auto *zoom = std::get_if<Zoom>(&result))
        m_workspace.zoomTimelineBy(zoom->factor, zoom->anchor);
    else if (const auto *pan = std::get_if<Pan>(&result))
        m_workspace.panTimeline(pan->seconds);
    else
        m_scrollBar->setValue(m_scrollBar->value() + static_cast<int>(input.down));
    event->accept();
}

// Handles the trackpad's native gestures over the lanes; everything else goes to QWidget.
bool TimelineCanvas::event(QEvent *event)
{
    if (event->type() != QEvent::NativeGesture)
        return QWidget::event(event);
    auto *gesture = static_cast<QNativeGestureEvent *>(event);
    const Window window = currentWindow();
    if (window.laneWidth <= 0 || !inLanes(gesture->position()))
        return QWidget::event(event);
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        m_pinchScale = 1.0;
        m_pinchTotal = 1.0;
        break;
    case Qt::ZoomNativeGesture:
        // Qt reports each update's change; the gesture's scale so far is their product.
        m_pinchTotal *= 1.0 + gesture->value();
        // Small changes add up until they pass the threshold. If two updates of 0.1 are needed,
        // the total is 1.21 and the factor 1 / 1.21, about 0.83; the total then becomes the base
        // for the next step, so nothing is applied twice.
        if (std::abs(m_pinchTotal - m_pinchScale) > kPinchThreshold) {
            const double anchor = anchorAt(
                gesture->position().x() - kLabelWidth, window.start, window.span, window.laneWidth);
            m_workspace.zoomTimelineBy(m_pinchScale / m_pinchTotal, anchor);
            m_pinchScale = m_pinchTotal;
        }
        break;
    case Qt::PanNativeGesture: {
        const QPointF delta = gesture->delta();
        // Only a mainly horizontal pan moves the window. With 600 px showing 60 s, 30 px to the
        // right gives -3 s, so the content follows the fingers.
        if (std::abs(delta.x()) > std::abs(delta.y()))
            m_workspace.panTimeline(-delta.x() / window.laneWidth * window.span);
        break;
    }
    default:
        break;
    }
    return true;
}

void TimelineCanvas::leaveEvent(QEvent *)
{
    setOverviewHovered(false);
}

// Returns early when nothing changes; otherwise each move over the overview would restart the
// timer and the tooltip would wait for the pointer to rest.
void TimelineCanvas::setOverviewHovered(bool hovered)
{
    if (hovered == m_overviewHovered)
        return;
    m_overviewHovered = hovered;
    if (hovered) {
        m_overviewTooltip.start();
    } else {
        m_overviewTooltip.stop();
        QToolTip::hideText();
    }
    update();
}
