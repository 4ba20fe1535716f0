/*
 * Draws the clip list's rows on a single widget and turns mouse presses on them into calls on the
 * list or the workspace. The rows belong to the list; what is kept here is the top edge of each
 * one, measured by relayout(). Painting and hit testing both work from those edges, so relayout()
 * has to run after the rows, a note or the width change and before the next paint or click.
 * Buttons are not child widgets: one function gives their boxes to the painter, the hit test and
 * the menu position alike.
 */
#include "workspace/ui/clips/ClipRowsCanvas.h"

#include "app/Settings.h"
#include "app/ui/Icons.h"
#include "app/ui/LaidOutText.h"
#include "app/ui/Theme.h"
#include "core/MatchRegister.h"
#include "core/TimeText.h"
#include "workspace/Workspace.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/clips/ClipListTexts.h"
#include "workspace/ui/clips/NoteLines.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>

namespace {
constexpr int kIndent = 14;
// Side of a square button and also the step from one button to the next, so neighbours touch
// without a gap.
constexpr int kToggle = 22;
constexpr int kNoteMaxLines = 3;

// Works on a copy, leaving the theme's accent opaque. Alpha 48 of 255 is about 19 percent, a light
// wash behind the row's text.
QColor accentTint()
{
    QColor tint = Theme::accent;
    tint.setAlpha(48);
    return tint;
}
} // namespace

// The list is both the Qt parent, which deletes this widget, and the source of the rows, which are
// read through the reference at each use instead of being copied.
ClipRowsCanvas::ClipRowsCanvas(ClipList &list, Workspace &workspace, const Settings &settings)
    : QWidget(&list)
    , m_list(list)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("clip-rows"));
    setMouseTracking(true);
}

namespace {
// Shared by measuring and painting. If the two used different fonts, the line count reserved for a
// note would no longer match how it wraps.
QFont noteFont()
{
    QFont font = Theme::uiFont(9);
    font.setItalic(true);
    return font;
}
} // namespace

// Gives the number of lines to reserve: 0 without a note, otherwise 1 to 3 however long the note
// is. At width 300 the text wraps at 300 - 14 - 34 = 252 pixels; the floor of 40 keeps a very
// narrow widget from wrapping at a tiny or negative width.
int ClipRowsCanvas::noteLines(const TagEvent &event, const QFontMetrics &metrics) const
{
    if (event.note.isEmpty())
        return 0;
    const int available = std::max(40, width() - kIndent - 34);
    return std::clamp(noteLineCount(event.note, metrics, available), 1, kNoteMaxLines);
}

// Works for the last row too, because the edges end with one extra entry for the bottom.
int ClipRowsCanvas::rowHeight(int row) const
{
    return m_tops.at(row + 1) - m_tops.at(row);
}

// Leaves one more edge than there are rows, in ascending order: a header followed by a clip
// without a note gives 0, kHeaderHeight and kHeaderHeight + kClipHeight.
void ClipRowsCanvas::relayout()
{
    // Every row is measured once here; painting and hit tests read the result.
    const QFontMetrics metrics(noteFont());
    m_tops.clear();
    m_tops.reserve(m_list.rows().size() + 1);
    int top = 0;
    for (const ClipRow &row : m_list.rows()) {
        m_tops.push_back(top);
        top += row.kind == ClipRow::Kind::header
                   ? kHeaderHeight
                   : kClipHeight + noteLines(*row.event, metrics) * kNoteLineHeight;
    }
    // The bottom of the last row, which rowHeight() needs and which lets hitAt() detect a point
    // below the rows.
    m_tops.push_back(top);
    // The fixed height gives the scroll area its range; an empty list still gets one pixel. The
    // update below is needed because new rows may add up to the same height, and then no resize
    // would trigger a repaint.
    setFixedHeight(std::max(top, 1));
    update();
}

// Boxes are in widget coordinates, counted from the right edge. At width 300, right is 299 - 8 =
// 291, so star starts at x 269, bad at 247 and good at 225. The stills mark covers 181 to 220,
// leaving four pixels before good.
QRect ClipRowsCanvas::zoneRect(int row, Zone zone) const
{
    const QRect rect(0, m_tops.at(row), width(), rowHeight(row));
    const int right = rect.right() - 8;
    switch (zone) {
    case Zone::more:
        return QRect(right - kToggle, rect.top() + 4, kToggle, kToggle);
    case Zone::star:
        return QRect(right - kToggle, rect.top() + 24, kToggle, kToggle);
    case Zone::bad:
        return QRect(right - 2 * kToggle, rect.top() + 24, kToggle, kToggle);
    case Zone::good:
        return QRect(right - 3 * kToggle, rect.top() + 24, kToggle, kToggle);
    case Zone::stills:
        return QRect(right - 5 * kToggle, rect.top() + 24, 2 * kToggle - 4, kToggle);
    default:
        return rect;
    }
}

// Finds the first edge beyond the point and steps back one. With edges 0, 30 and 80, y 30 belongs
// to row 1, while y 80 steps back to index 2, which is no row. A point above the first edge, or a
// canvas with no edges yet, also gives an empty hit.
ClipRowsCanvas::Hit ClipRowsCanvas::hitAt(const QPoint &point) const
{
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), point.y());
    if (it == m_tops.begin())
        return {};
    const int row = static_cast<int>(it - m_tops.begin()) - 1;
    // The index test must come first: for the closing edge, rowHeight() would read one entry past
    // the end.
    if (row >= static_cast<int>(m_list.rows().size()) || point.y() >= m_tops[row] + rowHeight(row))
        return {};
    if (m_list.rows()[row].kind == ClipRow::Kind::header)
        return {row, Zone::header};
    // The order matters for more and star, which share a column: more covers 4 to 25 pixels below
    // the row's top and star begins at 24, so the two shared pixel lines go to more.
    for (Zone zone : {Zone::more, Zone::good, Zone::bad, Zone::star}) {
        if (zoneRect(row, zone).contains(point))
            return {row, zone};
    }
    // Without stills no mark is drawn, so the same spot counts as body and a click there picks the
    // clip.
    if (!m_list.rows()[row].event->stills.empty() && zoneRect(row, Zone::stills).contains(point))
        return {row, Zone::stills};
    return {row, Zone::body};
}

void ClipRowsCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    // Only the rows in view: a long match has many thousands above and below.
    const auto firstBelow = std::upper_bound(m_tops.begin(), m_tops.end(), exposed.top());
    // Steps back to the row that contains the exposed top, which may be partly scrolled out. If
    // the exposed area starts below the last row, first equals the row count and the loop does not
    // run.
    const std::size_t first = firstBelow == m_tops.begin()
                                  ? 0
                                  : static_cast<std::size_t>(firstBelow - m_tops.begin()) - 1;
    for (std::size_t i = first; i < m_list.rows().size(); ++i) {
        const int row = static_cast<int>(i);
        const QRect rect(0, m_tops[i], width(), rowHeight(row));
        if (rect.top() > exposed.bottom())
            break;
        if (m_list.rows()[i].kind == ClipRow::Kind::header)
            paintHeader(painter, m_list.rows()[i], rect);
        else
            paintClip(painter, row, rect);
    }
}

void ClipRowsCanvas::paintHeader(QPainter &painter, const ClipRow &row, const QRect &rect) const
{
    const bool collapsed = m_list.isCollapsed(row.button->id);
    painter.setFont(Icons::font(16));
    painter.setPen(Theme::secondaryText);
    LaidOutText::draw(painter,
                      QRect(rect.left() + 2, rect.top(), 18, rect.height()),
                      Qt::AlignCenter,
                      collapsed ? Icons::chevronRight() : Icons::chevronDown());

    const QColor colour = Theme::fromArgb(row.button->color);
    QFont bold = Theme::uiFont(9, true);
    painter.setFont(bold);
    // Laid out before the badge is drawn, because the badge takes its width from the text: a 7
    // pixel count keeps the minimum of 22, a 20 pixel one gives 30.
    const QStaticText &count = LaidOutText::get(QString::number(row.groupCount), bold);
    const int badgeWidth = std::max(22, static_cast<int>(count.size().width()) + 10);
    const QRect badge(rect.left() + 22, rect.top() + 7, badgeWidth, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(badge, 8, 8);
    painter.setPen(Theme::readableTextOn(colour));
    LaidOutText::place(painter, badge, Qt::AlignCenter, count);

    painter.setFont(Theme::uiFont(10, true));
    painter.setPen(Theme::text);
    // Starts 8 pixels past the badge and stops short of the right edge, so a wider count takes its
    // space from the name.
    const QRect name(
        badge.right() + 8, rect.top(), rect.right() - badge.right() - 14, rect.height());
    LaidOutText::draw(
        painter, name, Qt::AlignVCenter | Qt::AlignLeft, row.button->name, name.width());
}

// Takes the index as well as the rectangle because the buttons get their boxes from zoneRect(),
// the same source hitAt() uses; what is drawn and what reacts stay aligned.
void ClipRowsCanvas::paintClip(QPainter &painter, int index, const QRect &rect) const
{
    const ClipRow &row = m_list.rows()[index];
    const Workspace &workspace = m_workspace;
    const TagEvent &event = *row.event;
    const auto &picked = workspace.selection().picked();
    // Picked clips take precedence. The selected clip is tinted on its own account just when
    // nothing is picked.
    const bool highlighted = picked.contains(row.event)
                             || (picked.empty() && workspace.selection().selected() == row.event);
    if (highlighted) {
        painter.fillRect(rect, accentTint());
        painter.fillRect(QRect(rect.left(), rect.top(), 3, rect.height()), Theme::accent);
    }
    painter.setPen(QColor(255, 255, 255, 22));
    painter.drawLine(rect.left() + kIndent, rect.top(), rect.right(), rect.top());

    const int left = rect.left() + kIndent + 6;
    // An open clip has no final end yet, so the current match time stands in. The text is right at
    // the moment of painting and needs another repaint to move on.
    const Micros end = event.open ? m_workspace.matchTimeNotifier().value() : event.end;
    const QFont mono = Theme::monoFont(9.5);
    const QStaticText &range = LaidOutText::get(
        shortTimeText(event.start) + QStringLiteral(" - ") + shortTimeText(end), mono);
    painter.setFont(mono);
    painter.setPen(Theme::text);
    // At width 300 this runs from x 20 to 265 and stays clear of the more button at 269.
    const QRect firstLine(left, rect.top() + 4, rect.width() - kIndent - 40, 20);
    LaidOutText::place(painter, firstLine, Qt::AlignVCenter | Qt::AlignLeft, range);
    if (event.open) {
        const int x = left + static_cast<int>(range.size().width()) + 8;
        painter.setFont(Theme::uiFont(7.5, true));
        painter.setPen(Theme::accent);
        LaidOutText::draw(painter,
                          QRect(x, firstLine.top(), 40, 20),
                          Qt::AlignVCenter | Qt::AlignLeft,
                          QStringLiteral("REC"));
    }
    if (!event.stills.empty()) {
        // The coach drew on frames of this clip: a pencil and how many stills; a click goes there.
        const QRect mark = zoneRect(index, Zone::stills);
        painter.setFont(Icons::font(14));
        painter.setPen(Theme::star);
        LaidOutText::draw(painter,
                          QRect(mark.left(), mark.top(), 18, mark.height()),
                          Qt::AlignCenter,
                          Icons::draw());
        painter.setFont(Theme::uiFont(8, true));
        LaidOutText::draw(painter,
                          QRect(mark.left() + 18, mark.top(), mark.width() - 18, mark.height()),
                          Qt::AlignVCenter | Qt::AlignLeft,
                          QString::number(event.stills.size()));
    }

    // Sets font and pen on each call, so the order of the glyphs and of the text around them does
    // not matter.
    auto glyph = [&](Zone zone, const QString &text, const QColor &colour) {
        painter.setFont(Icons::font(15));
        painter.setPen(colour);
        LaidOutText::draw(painter, zoneRect(index, zone), Qt::AlignCenter, text);
    };
    const QColor off = Theme::secondaryText;
    glyph(Zone::more, Icons::more(), off);
    // The sign of the rating decides, so at most one of good and bad is filled; a rating of 0
    // leaves both as outlines.
    glyph(Zone::good,
          event.rating > 0 ? Icons::good() : Icons::goodOutline(),
          event.rating > 0 ? Theme::good : off);
    glyph(Zone::bad,
          event.rating < 0 ? Icons::needsWork() : Icons::needsWorkOutline(),
          event.rating < 0 ? Theme::running : off);
    glyph(Zone::star,
          event.starred ? Icons::star() : Icons::starOutline(),
          event.starred ? Theme::star : off);

    // Names are looked up by id at each paint, so the labels follow the match register.
    QStringList names;
    for (const auto &descriptor : event.descriptors)
        names << workspace.matchRegister().buttonName(descriptor.id);
    painter.setFont(Theme::uiFont(8.5));
    painter.setPen(Theme::secondaryText);
    // The labels leave room for the toggles, and for the stills' mark where there is one.
    const int toggles = event.stills.empty() ? 3 : 5;
    // At width 300 the labels end at x 217 without stills and at 173 with them, seven pixels
    // before the good button or the mark.
    const QRect secondLine(
        left, rect.top() + 24, rect.width() - kIndent - 6 - toggles * kToggle - 16, kToggle);
    LaidOutText::draw(painter,
                      secondLine,
                      Qt::AlignVCenter | Qt::AlignLeft,
                      names.join(QStringLiteral(" \u00B7 ")),
                      secondLine.width());

    // The note's lines were counted when the row was laid out.
    const int lines = (rect.height() - kClipHeight) / kNoteLineHeight;
    if (lines > 0) {
        painter.setFont(Icons::font(13));
        painter.setPen(Theme::secondaryText);
        LaidOutText::draw(painter,
                          QRect(left, rect.top() + kClipHeight - 2, 16, kNoteLineHeight),
                          Qt::AlignCenter,
                          Icons::note());
        const QFont italic = noteFont();
        painter.setFont(italic);
        painter.setPen(Theme::text);
        // The width repeats the formula in noteLines(); change both together, or the text will
        // wrap into a different number of lines than the row has room for.
        const QRect noteRect(left + 20,
                             rect.top() + kClipHeight - 2,
                             rect.width() - kIndent - 34,
                             lines * kNoteLineHeight);
        // A copy, so shortening it for display leaves the clip's own note whole.
        QString text = event.note;
        const QFontMetrics metrics(italic);
        const QRect full
            = metrics.boundingRect(QRect(0, 0, noteRect.width(), 10000), Qt::TextWordWrap, text);
        // Each pass drops a twentieth of what is left, at least one character: 400 characters
        // become 380, then 361. Long notes shrink in few measurements, at the price of sometimes
        // cutting a little more than necessary. The ellipsis is measured along with the text so
        // that adding it cannot start another line.
        if (full.height() > noteRect.height()) {
            // Cut the last visible line with an ellipsis.
            while (text.size() > 1
                   && metrics.boundingRect(QRect(0, 0, noteRect.width(), 10000),
                                           Qt::TextWordWrap,
                                           text + QStringLiteral("\u2026"))
                              .height()
                          > noteRect.height())
                text.chop(std::max<qsizetype>(1, text.size() / 20));
            text += QStringLiteral("\u2026");
        }
        painter.drawText(noteRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
}

// Headers are dealt with first and return, so the clip pointer is read for clip rows alone.
void ClipRowsCanvas::mousePressEvent(QMouseEvent *event)
{
    const Hit hit = hitAt(event->position().toPoint());
    if (hit.row < 0)
        return;
    const ClipRow &row = m_list.rows()[hit.row];
    if (hit.zone == Zone::header) {
        if (event->button() == Qt::LeftButton)
            m_list.toggleGroup(row.button->id);
        return;
    }
    // Held as its own copy because row refers into the list's vector and would dangle if one of
    // the calls below replaced the rows.
    const TagEventPtr clip = row.event;
    // The right button opens the menu at the cursor from anywhere on the clip row, its toggles
    // included; the more button opens it below itself.
    if (event->button() == Qt::RightButton) {
        m_list.openClipMenu(clip, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    Workspace &workspace = m_workspace;
    switch (hit.zone) {
    case Zone::more:
        m_list.openClipMenu(clip, mapToGlobal(zoneRect(hit.row, Zone::more).bottomLeft()));
        break;
    case Zone::good:
        workspace.pressRating(clip, 1);
        break;
    case Zone::bad:
        workspace.pressRating(clip, -1);
        break;
    case Zone::star:
        workspace.toggleStar(clip);
        break;
    case Zone::stills:
        workspace.goToStill(clip);
        break;
    // The rest of the row goes to the list together with the modifiers, since picking ranges and
    // single clips is the list's business.
    default:
        m_list.clickClip(clip, event->modifiers());
        break;
    }
}

// Tooltips are handled here because one widget serves many zones with different texts. The
// language is read for each request, so a change shows in the next tip.
bool ClipRowsCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Hit hit = hitAt(help->pos());
        const Language language = m_settings.locale();
        QString tip;
        switch (hit.zone) {
        case Zone::more:
            tip = ClipListTexts::more.in(language);
            break;
        case Zone::good:
            tip = ClipListTexts::good.in(language);
            break;
        case Zone::bad:
            tip = ClipListTexts::needsWork.in(language);
            break;
        case Zone::star:
            tip = ClipListTexts::star.in(language);
            break;
        case Zone::stills:
            tip = ClipListTexts::stills.in(language);
            break;
        default:
            break;
        }
        // The body, headers and empty space have no tip; hiding removes one still showing from a
        // button the mouse has just left.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    // Everything else must reach the base class, which dispatches to the paint and mouse handlers
    // above.
    return QWidget::event(event);
}
