/*
 * Draws one complete picture of the timeline from a TimelinePicture and keeps no state of its own
 * between calls. paintTimeline runs the layers from back to front: ruler, lanes, gaps, playhead,
 * then the overview bar. The layers agree on where things lie because they take their edges from
 * the TimelineLayout functions and turn times into x through the frame's window, offset by the
 * label column. Helpers change the painter's font, pen and brush freely, so each step sets what it
 * needs before drawing; save and restore are used where a clip rectangle or render hint must not
 * leak.
 */
#include "workspace/ui/timeline/TimelinePainter.h"

#include "app/ui/LaidOutText.h"
#include "app/ui/Theme.h"
#include "core/TimeText.h"

#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

using namespace Timeline;

namespace TimelineLayout {
double lanesTop()
{
    return kRulerHeight;
}
double lanesBottom(QSizeF size)
{
    // In a widget too short for ruler and overview bar together the lane area shrinks to zero
    // height instead of turning negative, and the overview bar then starts right under the ruler.
    return std::max(lanesTop(), size.height() - Overview::kHeight);
}
double laneWidth(QSizeF size)
{
    // Goes to zero or below when the widget is no wider than the label column, which is why
    // paintLanes tests it before drawing clips.
    return size.width() - kLabelWidth;
}
double overviewTop(QSizeF size)
{
    return lanesBottom(size);
}
double overviewBarWidth(QSizeF size)
{
    return size.width() - kLabelWidth - Overview::kRightGap;
}
} // namespace TimelineLayout

namespace {

const QColor kBackground{0x17, 0x17, 0x1B};
const QColor kLaneEven{0x1F, 0x1F, 0x24};
const QColor kLaneOdd{0x24, 0x24, 0x2A};
const QColor kTickColour{255, 255, 255, 138}; // white at 54 %
const QColor kTrack{0x2E, 0x30, 0x35};
const QColor kThumb{0x53, 0x56, 0x5C};
const QColor kThumbHovered{0x6B, 0x6F, 0x76};

QString minutesSeconds(double t)
{
    // Seconds become whole microseconds, and the cast drops any fraction: 90.5 s gives 90,500,000.
    return shortTimeText(Micros{static_cast<std::int64_t>(t * 1e6)});
}

// The playhead's time box at the top of the ruler, right of the line at x.
QRectF playheadBox(const Frame &frame, double x)
{
    // Both the ruler, to keep labels clear, and the playhead, to draw the box, measure through
    // here. The font has to match the one paintPlayhead sets, or the text would no longer fit the
    // box.
    const QFont font = Theme::monoFont(8, true);
    const QSizeF text = LaidOutText::get(clockTimeText(frame.now), font).size();
    // The 8 px of extra width leave 4 px on either side of the centred time.
    return {x + 4, 3, text.width() + 8, QFontMetricsF(font).height() + 2};
}

void paintRuler(QPainter &painter, const TimelinePicture &picture)
{
    const Frame &frame = *picture.frame;
    const double width = picture.size.width();
    painter.fillRect(QRectF(0, 0, width, kRulerHeight), kBackground);
    const Window &window = frame.window;
    const double now = toSeconds(frame.now);
    const double playheadX = kLabelWidth + window.x(now);
    // Both ends of the window count as inside, the same test paintPlayhead uses. When it fails,
    // the box below stays an empty rectangle, which intersects no label.
    const bool playheadShown = now >= window.start && now <= window.end();
    // A label the playhead's box would cover in part is left out rather than shown cut.
    const QRectF box
        = playheadShown ? playheadBox(frame, playheadX).adjusted(-4, 0, 4, 0) : QRectF();
    painter.setFont(Theme::uiFont(8));
    const QFontMetricsF metrics(painter.font());
    for (const Tick &tick : ticks(window)) {
        const double x = kLabelWidth + window.x(tick.time);
        const double height = tick.major ? kMajorTickHeight : kMinorTickHeight;
        painter.setPen(QPen(kTickColour, 1));
        painter.drawLine(QPointF(x, kRulerHeight - height), QPointF(x, kRulerHeight));
        // Minor ticks get their line only; labels belong to major ticks.
        if (!tick.major)
            continue;
        const QStaticText &label = LaidOutText::get(minutesSeconds(tick.time), painter.font());
        // Static text is placed by its top left corner, not its baseline, so the full text height
        // is taken off to make it end 10 px above the ruler's foot.
        const QPointF at(x + 3, kRulerHeight - 10 - metrics.descent() - metrics.ascent());
        // Two separate reasons to drop a label: its tick is close to the playhead line on either
        // side, or its text would run into the time box. The tick itself has already been drawn.
        if (std::abs(x - playheadX) <= kLabelClearOfPlayhead
            || box.intersects(QRectF(at, label.size())))
            continue;
        painter.setPen(Qt::white);
        painter.drawStaticText(at, label);
    }
}

// Builds the text on a clip, for example "Shot [Left, Header]" for a tag with two descriptors, in
// their stored order. A descriptor with no button on the board shows its raw id, so it doesn't
// vanish from the caption.
QString caption(const TagEvent &event, const ButtonDef &tag, const Board &board)
{
    QString text = tag.name;
    if (event.descriptors.empty())
        return text;
    QStringList names;
    for (const Descriptor &descriptor : event.descriptors) {
        const ButtonDef *label = findButton(board, descriptor.id);
        names << (label ? label->name : descriptor.id);
    }
    return text + QStringLiteral(" [") + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Lays out count box, key box and name from left to right, with x as the running edge. It leaves
// its own larger font set on the painter, so the caller must choose a font again before drawing
// clips.
void paintLabelCell(QPainter &painter, const Lane &lane, const QRectF &cell)
{
    const ButtonDef &tag = *lane.button;
    const QColor colour = Theme::fromArgb(tag.color);
    painter.fillRect(cell, Theme::towards(colour, Qt::black, 0.62));
    painter.setFont(Theme::uiFont(7.5, true));
    double x = cell.left() + 6;
    const double boxTop = cell.top() + 4;
    const double boxHeight = cell.height() - 8;

    const QStaticText &count = LaidOutText::get(QString::number(lane.clipCount), painter.font());
    // Short numbers share a minimum width of 18 px: text 7 px wide would need 15 and gets 18, text
    // 20 px wide gets 28. With the cell at 0 and both boxes at the minimum, the count spans 6 to
    // 24, the key 29 to 47, and the name starts at 54.
    const double countWidth = std::max(18.0, count.size().width() + 8);
    const QRectF countBox(x, boxTop, countWidth, boxHeight);
    painter.fillRect(countBox, QColor(0x5A, 0x5A, 0x62));
    painter.setPen(Qt::white);
    LaidOutText::place(painter, countBox, Qt::AlignCenter, count);
    x += countWidth + 5;

    // A tag without a key still gets its box, blank and at minimum width.
    const QStaticText &key
        = LaidOutText::get(tag.key ? keyLabel(*tag.key).toLower() : QString(), painter.font());
    const double keyWidth = std::max(18.0, key.size().width() + 8);
    const QRectF keyBox(x, boxTop, keyWidth, boxHeight);
    const QColor keyColour = Theme::towards(colour, Qt::white, 0.35);
    painter.fillRect(keyBox, keyColour);
    painter.setPen(Theme::readableTextOn(keyColour));
    LaidOutText::place(painter, keyBox, Qt::AlignCenter, key);
    x += keyWidth + 7;

    painter.setFont(Theme::uiFont(8.5, true));
    const QRectF nameRect(x, cell.top(), cell.right() - x - 6, cell.height());
    painter.setPen(Qt::white);
    LaidOutText::draw(painter,
                      nameRect,
                      Qt::AlignLeft | Qt::AlignVCenter,
                      tag.name,
                      static_cast<int>(nameRect.width()));
}

// A small diamond at the foot of the bar for each still: the coach drew on that frame.
void paintStillMarks(QPainter &painter,
                     const VisibleClip &clip,
                     const QRectF &laneRect,
                     Micros syncOffset)
{
    if (clip.event->stills.empty())
        return;
    constexpr double kHalf = Timeline::kStillMarkHalf;
    // Antialiasing is wanted for the slanted edges only; without the restore, the bars painted
    // afterwards would be smoothed as well.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::nearBlack, 1));
    painter.setBrush(Qt::white);
    for (const Still &still : clip.event->stills) {
        // The mark's position comes relative to the lane's left edge, with the sync offset taking
        // the still from video time to match time.
        const double x = laneRect.left() + Timeline::stillMarkX(clip, still, syncOffset);
        // Tested on the diamond's centre, so one centred just inside the edge is still drawn and
        // the lane's clip rectangle cuts off what sticks out.
        if (x < laneRect.left() || x > laneRect.right())
            continue;
        const double y = laneRect.bottom() - Timeline::kStillMarkAboveFoot;
        painter.drawPolygon(QPolygonF{QPointF(x, y - kHalf),
                                      QPointF(x + kHalf, y),
                                      QPointF(x, y + kHalf),
                                      QPointF(x - kHalf, y)});
    }
    painter.restore();
}

// Layers one clip: bar, outline, end lines, still marks, and the caption last so that it stays on
// top. It relies on paintLanes for the clip rectangle and the caption's font.
void paintClip(QPainter &painter,
               const VisibleClip &clip,
               const Lane &lane,
               const QRectF &laneRect,
               const TimelinePicture &picture)
{
    const ButtonDef &tag = *lane.button;
    const QColor colour = Theme::fromArgb(tag.color);
    // Starts 1 px below the lane's top and ends 2 px above its foot, which keeps bars of
    // neighbouring lanes apart. The bar may reach beyond the lane on either side when the clip
    // runs out of the window.
    const QRectF bar(
        laneRect.left() + clip.x, laneRect.top() + 1, clip.width, laneRect.height() - 3);
    // Rounded corners only show on bars wide enough to have them; a plain fill is much cheaper
    // for the thousands of thin bars of a whole match.
    constexpr double kRoundedFrom = 8;
    if (bar.width() < kRoundedFrom) {
        painter.fillRect(bar, colour);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(bar, 2, 2);
    }
    const bool selected = clip.event == picture.selected;
    // An open clip is outlined even when not selected; if it is both, the thicker selection
    // outline wins.
    if (selected || clip.event->open) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, selected ? 2 : 1.5));
        painter.drawRoundedRect(bar, 2, 2);
    }
    // The two lines sit 3 px in from each end, so at this limit at least 4 px remain between them.
    if (bar.width() > 10) {
        painter.setPen(QPen(Theme::towards(colour, Qt::white, 0.55), 1));
        const double top = laneRect.top() + 4;
        const double bottom = laneRect.bottom() - 5;
        painter.drawLine(QPointF(bar.left() + 3, top), QPointF(bar.left() + 3, bottom));
        painter.drawLine(QPointF(bar.right() - 3, top), QPointF(bar.right() - 3, bottom));
    }
    paintStillMarks(painter, clip, laneRect, picture.syncOffset);
    if (bar.width() > 30) {
        // Centred on the part of the bar that can be seen, kept 7 px inside it.
        const QRectF visible
            = bar.intersected(QRectF(laneRect.left(), bar.top(), laneRect.width(), bar.height()));
        // The width can come out negative: with 12 px of a long bar in sight, 12 - 14 = -2, and
        // the caption is left out. A bar 500 px wide that starts 300 px left of the lane has 200
        // px in sight, and its caption is centred on those.
        const QRectF textRect = visible.adjusted(7, 0, -7, 0);
        if (textRect.width() > 0) {
            painter.setPen(Theme::readableTextOn(colour));
            // Elided to the part of the bar in sight, so that it never runs past the bar.
            LaidOutText::draw(painter,
                              textRect,
                              Qt::AlignCenter,
                              caption(*clip.event, tag, *picture.board),
                              static_cast<int>(textRect.width()));
        }
    }
}

void paintLanes(QPainter &painter, const TimelinePicture &picture)
{
    const Frame &frame = *picture.frame;
    const double top = TimelineLayout::lanesTop();
    const double bottom = TimelineLayout::lanesBottom(picture.size);
    const double laneWidth = TimelineLayout::laneWidth(picture.size);
    painter.save();
    // The ruler is already painted, so a lane scrolled partly out at the top would otherwise draw
    // over it.
    painter.setClipRect(QRectF(0, top, picture.size.width(), bottom - top));
    // Only what the lanes leave uncovered; each lane fills its own background.
    const double lanesEnd
        = top + static_cast<double>(frame.lanes.size()) * kLaneHeight - picture.laneScroll;
    if (lanesEnd < bottom)
        painter.fillRect(QRectF(0, lanesEnd, picture.size.width(), bottom - lanesEnd), kBackground);
    for (std::size_t i = 0; i < frame.lanes.size(); ++i) {
        const double y = top + static_cast<double>(i) * kLaneHeight - picture.laneScroll;
        // Skipped lanes still count in i, which must remain the lane's index for the row colour
        // and the comparison with dropLane.
        if (y + kLaneHeight < top || y > bottom)
            continue;
        const Lane &lane = frame.lanes[i];
        const QColor colour = Theme::fromArgb(lane.button->color);
        const QRectF laneRect(kLabelWidth, y, laneWidth, kLaneHeight);
        QColor background = i % 2 ? kLaneOdd : kLaneEven;
        // Compared as int so that the -1 for no drop target matches no lane.
        const bool dropTarget = static_cast<int>(i) == picture.dropLane;
        // The drop target's tint takes precedence over the weaker one of a running lane.
        if (dropTarget)
            background = Theme::towards(background, colour, 0.55);
        else if (lane.running)
            background = Theme::towards(background, colour, 0.28);
        painter.fillRect(laneRect, background);
        paintLabelCell(painter, lane, QRectF(0, y, kLabelWidth, kLaneHeight));
        if (laneWidth > 0) {
            painter.save();
            // setClipRect replaces the current clip instead of narrowing it, so the limit to the
            // lane area has to be worked in again here. With laneRect alone, clips of a
            // half-scrolled lane would spill over the ruler.
            painter.setClipRect(
                laneRect.intersected(QRectF(kLabelWidth, top, laneWidth, bottom - top)));
            // Has to come after paintLabelCell, which leaves the name's font behind.
            painter.setFont(Theme::uiFont(7.5, true));
            for (const VisibleClip &clip : lane.clips)
                paintClip(painter, clip, lane, laneRect, picture);
            painter.restore();
        }
        // Drawn after the clips so that they don't cover the frame. The half pixel inset keeps the
        // 1 px line inside the lane.
        if (dropTarget) {
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(laneRect.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    painter.restore();
}

// Where the recording's source was away: the time is in the video and runs on, its pictures are
// not. Over the ruler and the lanes, hatched, so that clips there still show through.
void paintGaps(QPainter &painter, const TimelinePicture &picture)
{
    if (!picture.gaps || picture.gaps->empty())
        return;
    const Window &window = picture.frame->window;
    const QRectF area(kLabelWidth,
                      0,
                      TimelineLayout::laneWidth(picture.size),
                      TimelineLayout::lanesBottom(picture.size));
    QColor hatch = Theme::secondaryText;
    hatch.setAlpha(90);
    painter.save();
    painter.setClipRect(area);
    painter.setFont(Theme::uiFont(7.5, true));
    painter.setPen(Theme::secondaryText);
    for (const VideoGap &gap : *picture.gaps) {
        // Gaps are stored in video time and the window runs in match time: with a sync offset of
        // 10:00, a gap at 12:00 in the video is drawn at 2:00.
        const double from = area.left() + window.x(toSeconds(gap.at - picture.syncOffset));
        const double to = area.left() + window.x(toSeconds(gap.end() - picture.syncOffset));
        if (to < area.left() || from > area.right())
            continue;
        // A gap that would be a fraction of a pixel wide when zoomed out still shows as a 2 px
        // band.
        const QRectF band(from, area.top(), std::max(2.0, to - from), area.height());
        painter.fillRect(band, QColor(0, 0, 0, 110));
        painter.fillRect(band, QBrush(hatch, Qt::BDiagPattern));
        // Named at the foot of the ruler, where it has room; a narrow band stays unnamed.
        const QRectF caption(band.left() + 3, 2, band.width() - 6, kRulerHeight - 4);
        LaidOutText::draw(painter,
                          caption,
                          Qt::AlignLeft | Qt::AlignBottom,
                          picture.gapLabel,
                          static_cast<int>(caption.width()));
    }
    painter.restore();
}

void paintPlayhead(QPainter &painter, const TimelinePicture &picture)
{
    const Frame &frame = *picture.frame;
    const double now = toSeconds(frame.now);
    // Outside the window neither line nor time box is drawn, in step with the ruler, which then
    // keeps no space for the box.
    if (now < frame.window.start || now > frame.window.end())
        return;
    const double x = kLabelWidth + frame.window.x(now);
    const double bottom = TimelineLayout::lanesBottom(picture.size);
    painter.setPen(QPen(Theme::accent, 2));
    // Runs from the top of the ruler through the lanes and stops where the overview bar begins.
    painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
    painter.setFont(Theme::monoFont(8, true));
    const QRectF box = playheadBox(frame, x);
    painter.fillRect(box, Qt::black);
    painter.setPen(Qt::white);
    LaidOutText::draw(painter, box, Qt::AlignCenter, clockTimeText(frame.now));
}

void paintOverview(QPainter &painter, const TimelinePicture &picture)
{
    const double top = TimelineLayout::overviewTop(picture.size);
    painter.fillRect(QRectF(0, top, picture.size.width(), Overview::kHeight), kBackground);
    const Overview &o = picture.overview;
    // With nothing to show, the strip keeps its plain background, already filled above.
    if (o.empty())
        return;
    const double trackLeft = kLabelWidth + Overview::kTrackInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrack);
    painter.drawRoundedRect(QRectF(trackLeft, top + 5, o.trackWidth, Overview::kHeight - 10), 3, 3);
    painter.setBrush(picture.overviewHovered ? kThumbHovered : kThumb);
    // The overview's positions count from the track's left edge: thumbLeft 40 and thumbWidth 100
    // span trackLeft + 40 to trackLeft + 140. The thumb stands 2 px proud of the track above and
    // below.
    const QRectF thumb(trackLeft + o.thumbLeft, top + 3, o.thumbWidth, Overview::kHeight - 6);
    painter.drawRoundedRect(thumb, 4, 4);
    painter.fillRect(QRectF(trackLeft + o.mark, top + 2, 1, Overview::kHeight - 4), Theme::accent);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(picture.overviewHovered ? Theme::accent : QColor(0x8A, 0x8D, 0x94));
    const double radius = Overview::kHandle / 2;
    // Each handle is centred on an end of the thumb, so half of it reaches past. Taking 0.75, half
    // the pen's width, off the radius makes the outline end exactly at kHandle across.
    for (double x : {thumb.left(), thumb.right()})
        painter.drawEllipse(QPointF(x, top + Overview::kHeight / 2), radius - 0.75, radius - 0.75);
}

} // namespace

// The frame must be set, and the board too once a clip is wide enough for a caption; the gaps may
// be null. The order matters: gaps go over the lanes so that they hatch the clips, and the
// playhead goes over both. The painter's state is not restored, so a caller that draws on must set
// its own pen, brush, font and hints.
void paintTimeline(QPainter &painter, const TimelinePicture &picture)
{
    // Ticks, lanes and thin bars are drawn without smoothing, which keeps straight edges sharp;
    // the overview bar's round shapes switch it back on below.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintRuler(painter, picture);
    paintLanes(painter, picture);
    paintGaps(painter, picture);
    paintPlayhead(painter, picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintOverview(painter, picture);
}
