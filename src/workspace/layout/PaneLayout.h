#pragma once

#include "app/JsonText.h"

#include <QString>

#include <array>
#include <optional>
#include <set>

// The panes of the tagging tab, in declaration order; their JSON names are these names.
enum class Pane { tags, clips, board, video, timeline };
inline constexpr std::array kPanes{
    Pane::tags, Pane::clips, Pane::board, Pane::video, Pane::timeline};
QString paneName(Pane pane);
std::optional<Pane> paneFromName(const QString &name);

namespace PaneLimits {
inline constexpr double kSideMin = 160;
inline constexpr double kSideMax = 480;
inline constexpr double kDefaultLeft = 220;
inline constexpr double kDefaultRight = 250;
inline constexpr double kMiddleMin = 420;
inline constexpr double kSideBar = 26;
inline constexpr double kHorizontalBar = 28;
inline constexpr double kClockBar = 42;
inline constexpr double kDivider = 7;
inline constexpr double kShareMin = 0.2;
inline constexpr double kShareMax = 0.85;
inline constexpr double kDefaultShare = 5.0 / 9.0;
inline constexpr double kTimelineMin = 104;
// A divider dragged this far past a pane's limit hides the pane.
inline constexpr double kHideBeyond = 40;
} // namespace PaneLimits

struct LayoutState
{
    double left = PaneLimits::kDefaultLeft;
    double right = PaneLimits::kDefaultRight;
    double videoShare = PaneLimits::kDefaultShare;
    std::optional<double> timelineHeight; // none: automatic
    std::set<Pane> folded;

    bool hidden(Pane pane) const { return folded.count(pane) > 0; }
    bool operator==(const LayoutState &) const = default;
};

LayoutState layoutFromJson(const Json &object);
Json layoutToJson(const LayoutState &layout);

// 22 units per TAG lane (3 to 8 of them) and 76 for the header, ruler and overview.
double automaticTimelineHeight(int tagButtons);
double timelineMaximum(double windowHeight);

// The sizes the tab is laid out with in a window of W by H: the stored ones held within the
// window's limits. The stored layout itself keeps what the analyst chose.
struct HeldSizes
{
    double left;
    double right;
    double videoShare;
    double timelineHeight;
};
HeldSizes holdWithinWindow(const LayoutState &layout, double width, double height, int tagButtons);

// Hiding one of video and board shows the other; the drag records go.
void hidePane(LayoutState &layout, Pane pane);
// Showing the board leaves the video at most 0.7 of the column, showing the video at least 0.3.
void showPane(LayoutState &layout, Pane pane);
// The View menu: a pane toggle ("tags", "video", ...) or a preset ("preset-all", ...). Returns
// whether the value was one of them.
bool applyViewChoice(LayoutState &layout, const QString &value);

enum class Divider { tags, clips, videoBoard, timeline };

// One divider drag: the size when it began and the raw size the movement has reached.
class DividerDrag
{
public:
    // `held` are the sizes on screen when the drag begins, where the raw size starts; a pane the
    // drag hides gets back the size `layout` stored then.
    DividerDrag(Divider divider, const LayoutState &layout, const HeldSizes &held);

    // Applies movement d (units along the divider's axis) to the layout; returns the pane the drag
    // hid, if it went too far past the pane's minimum or the share's limits. `columnFree` is F,
    // the middle column's height less the clock bar and a divider.
    std::optional<Pane>
    move(LayoutState &layout, double d, double width, double height, double columnFree);

private:
    Divider m_divider;
    LayoutState m_atStart;
    double m_raw;
    double m_otherSide;
};

// The double-click on a divider.
void resetDivider(LayoutState &layout, Divider divider);
