/*
 * Lays out the tag list, video column, clip list and timeline by hand, together with the dividers
 * between them and the bars that replace hidden panes. User input goes one way: dividers and bars
 * call the workspace's pane layout and move nothing themselves. Geometry comes back the other way,
 * when Workspace::changed, a resize or the constructor runs arrange. That method places the
 * timeline first, because its top edge sets the height of the row above, then the two sides, and
 * gives the video column what is left.
 */
#include "workspace/ui/TaggingArea.h"

#include "workspace/Workspace.h"
#include "workspace/layout/PaneTexts.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/clips/TagList.h"
#include "workspace/ui/layout/HiddenPaneBar.h"
#include "workspace/ui/layout/PaneDivider.h"
#include "workspace/ui/timeline/TimelinePane.h"
#include "workspace/ui/transport/VideoColumn.h"

#include <cmath>
#include <utility>

namespace {
// Rounds to whole pixels, so 240.5 becomes 241. arrange derives neighbouring edges from the
// rounded number, which keeps panes and dividers from leaving gaps or overlapping by a pixel.
int units(double value)
{
    return static_cast<int>(std::lround(value));
}
} // namespace

TaggingArea::TaggingArea(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_tagList(new TagList(workspace, settings, this))
    , m_tagsDivider(new PaneDivider(Qt::Vertical, settings, this))
    , m_tagsBar(new HiddenPaneBar(PaneTexts::tagList, ShowDirection::right, settings, this))
    , m_videoColumn(new VideoColumn(workspace, settings, this))
    , m_clipsDivider(new PaneDivider(Qt::Vertical, settings, this))
    , m_clipList(new ClipList(workspace, settings, this))
    , m_clipsBar(new HiddenPaneBar(PaneTexts::clipList, ShowDirection::left, settings, this))
    , m_timelineDivider(new PaneDivider(Qt::Horizontal, settings, this))
    , m_timeline(new TimelinePane(workspace, settings, this))
    , m_timelineBar(new HiddenPaneBar(PaneTexts::timelineHidden, ShowDirection::up, settings, this))
{
    setObjectName(QStringLiteral("tagging-area"));
    m_tagList->setAttribute(Qt::WA_StyledBackground);
    m_tagList->setStyleSheet(QStringLiteral("#tag-list { background: #1E1E23; }"));
    m_clipList->setAttribute(Qt::WA_StyledBackground);
    m_clipList->setStyleSheet(QStringLiteral("#clip-list { background: #1E1E23; }"));
    m_tagsDivider->setObjectName(QStringLiteral("tags-divider"));
    m_clipsDivider->setObjectName(QStringLiteral("clips-divider"));
    m_timelineDivider->setObjectName(QStringLiteral("timeline-divider"));
    m_tagsBar->setObjectName(QStringLiteral("tags-hidden-bar"));
    m_clipsBar->setObjectName(QStringLiteral("clips-hidden-bar"));
    m_timelineBar->setObjectName(QStringLiteral("timeline-hidden-bar"));

    wireDivider(m_tagsDivider, Divider::tags);
    wireDivider(m_clipsDivider, Divider::clips);
    wireDivider(m_timelineDivider, Divider::timeline);
    // This divider lives inside the video column, yet its drags go through the same pane layout as
    // the other three.
    wireDivider(m_videoColumn->divider(), Divider::videoBoard);
    const std::pair<HiddenPaneBar *, Pane> bars[]
        = {{m_tagsBar, Pane::tags}, {m_clipsBar, Pane::clips}, {m_timelineBar, Pane::timeline}};
    // The handlers outlive this local array, so they copy the pane value.
    for (const auto &[bar, pane] : bars)
        connect(bar, &HiddenPaneBar::showRequested, this, [this, pane] {
            m_workspace.paneLayout().showPane(pane);
        });
    connect(m_videoColumn, &VideoColumn::showVideoRequested, this, [this] {
        m_workspace.paneLayout().showPane(Pane::video);
    });
    connect(m_videoColumn, &VideoColumn::showBoardRequested, this, [this] {
        m_workspace.paneLayout().showPane(Pane::board);
    });
    // Changes outside this mask skip the layout work. The held sizes depend on the number of tag
    // buttons as well as on the stored layout, so a layout change is not the only one that
    // matters.
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        if (changes & (Change::layout | Change::video | Change::board | Change::tab))
            arrange();
    });
    arrange();
}

// Connects the four stages of a divider's use to the pane layout. Only the start and the reset say
// which divider is meant; the drag and finish calls rely on the one named at the start, so they
// need that call first.
void TaggingArea::wireDivider(PaneDivider *divider, Divider which)
{
    connect(divider, &PaneDivider::dragStarted, this, [this, which] {
        // The drag starts from the sizes as fitted to the window, which are the ones on screen,
        // and not from the stored ones.
        m_workspace.paneLayout().beginDividerDrag(which, heldSizes());
    });
    connect(divider, &PaneDivider::dragged, this, [this](double movement) {
        // The current area and the column's free height are read at each movement, so limits
        // follow the window even if it changes during a drag.
        m_workspace.paneLayout().dragDivider(
            movement, width(), height(), m_videoColumn->freeHeight());
    });
    connect(divider, &PaneDivider::dragFinished, this, [this] {
        m_workspace.paneLayout().endDividerDrag();
    });
    connect(divider, &PaneDivider::resetRequested, this, [this, which] {
        m_workspace.paneLayout().resetDivider(which);
    });
}

// Fits the stored layout to the present size of the area without changing what is stored. Drags
// and arrange both use it and so start from the same numbers.
HeldSizes TaggingArea::heldSizes() const
{
    return holdWithinWindow(m_workspace.layout(), width(), height(), m_workspace.tagButtonCount());
}

void TaggingArea::resizeEvent(QResizeEvent *)
{
    arrange();
}

void TaggingArea::arrange()
{
    const LayoutState &layout = m_workspace.layout();
    const HeldSizes held = heldSizes();
    const int w = width();
    const int h = height();
    const int divider = units(PaneLimits::kDivider);

    const bool timelineShown = !layout.hidden(Pane::timeline);
    // The divider sits above the timeline's own height.
    const int timelineTop = timelineShown ? h - units(held.timelineHeight) - divider
                                          : h - units(PaneLimits::kHorizontalBar);
    m_timeline->setVisible(timelineShown);
    m_timelineDivider->setVisible(timelineShown);
    m_timelineBar->setVisible(!timelineShown);
    // The timeline height does not include its divider. With an area 800 high, a timeline of 200
    // and a divider of, say, 6, the top is 594, the divider fills 594 to 600 and the timeline gets
    // the remaining 200.
    if (timelineShown) {
        m_timelineDivider->setGeometry(0, timelineTop, w, divider);
        m_timeline->setGeometry(0, timelineTop + divider, w, h - timelineTop - divider);
    } else {
        m_timelineBar->setGeometry(0, timelineTop, w, h - timelineTop);
    }
    // The top goes negative when the area is shorter than the strip below it; the row then gets
    // height 0 and not a negative one.
    const int rowHeight = std::max(0, timelineTop);

    const bool tagsShown = !layout.hidden(Pane::tags);
    // startAfresh runs once, on the change from hidden to shown, and before the list becomes
    // visible. The exchange is evaluated only while the pane is shown, so the flag survives any
    // number of arrange calls in between.
    if (tagsShown && std::exchange(m_tagsWereHidden, false))
        m_tagList->startAfresh();
    m_tagsWereHidden = !tagsShown;
    m_tagList->setVisible(tagsShown);
    m_tagsDivider->setVisible(tagsShown);
    m_tagsBar->setVisible(!tagsShown);
    int left = 0;
    if (tagsShown) {
        // Unlike the timeline height, the side widths include the divider: with held.left at 240
        // and a divider of 6, the list is 234 wide and the divider fills the rest.
        left = units(held.left);
        m_tagList->setGeometry(0, 0, left - divider, rowHeight);
        m_tagsDivider->setGeometry(left - divider, 0, divider, rowHeight);
    } else {
        left = units(PaneLimits::kSideBar);
        m_tagsBar->setGeometry(0, 0, left, rowHeight);
    }

    const bool clipsShown = !layout.hidden(Pane::clips);
    if (clipsShown && std::exchange(m_clipsWereHidden, false))
        m_clipList->startAfresh();
    m_clipsWereHidden = !clipsShown;
    m_clipList->setVisible(clipsShown);
    m_clipsDivider->setVisible(clipsShown);
    m_clipsBar->setVisible(!clipsShown);
    int right = w;
    if (clipsShown) {
        // Mirrors the left side, with the divider on the inner edge: in a width of 1200 with
        // held.right at 300 and a divider of 6, the divider starts at 900 and the list runs from
        // 906 for 294 pixels.
        right = w - units(held.right);
        m_clipsDivider->setGeometry(right, 0, divider, rowHeight);
        m_clipList->setGeometry(right + divider, 0, w - right - divider, rowHeight);
    } else {
        right = w - units(PaneLimits::kSideBar);
        m_clipsBar->setGeometry(right, 0, w - right, rowHeight);
    }

    // In a window too narrow for both sides, right can fall below left, so the width is held at 0.
    m_videoColumn->setGeometry(left, 0, std::max(0, right - left), rowHeight);
    // The split between video and board is passed on as a share with the two hidden flags; the
    // column places those two panes itself, after its new geometry is set.
    m_videoColumn->setArrangement(
        held.videoShare, layout.hidden(Pane::video), layout.hidden(Pane::board));
}
