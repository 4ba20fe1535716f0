/*
 * Turns JSON into a layout and back, fits stored sizes to a window, and applies hiding, showing,
 * menu choices and divider drags. The stored layout and the sizes on screen are kept apart:
 * holdWithinWindow computes the second from the first without changing it. A drag starts from the
 * sizes on screen and writes its result into the stored layout. Loading, hidePane and the presets
 * keep video and board from being hidden together.
 */
#include "workspace/layout/PaneLayout.h"

#include <algorithm>

using namespace PaneLimits;

namespace {
// Indexed by the value of Pane, so the order here must follow the enum's. The names are also the
// JSON and menu values.
constexpr const char *kPaneNames[] = {"tags", "clips", "board", "video", "timeline"};

std::optional<double> numberAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    // A value of the wrong type counts as missing, so the caller's default applies instead of get
    // throwing.
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}
} // namespace

QString paneName(Pane pane)
{
    return QString::fromLatin1(kPaneNames[static_cast<int>(pane)]);
}

std::optional<Pane> paneFromName(const QString &name)
{
    for (Pane pane : kPanes) {
        if (paneName(pane) == name)
            return pane;
    }
    return std::nullopt;
}

LayoutState layoutFromJson(const Json &object)
{
    LayoutState layout;
    if (!object.is_object())
        return layout;
    layout.left = numberAt(object, "left").value_or(kDefaultLeft);
    layout.right = numberAt(object, "right").value_or(kDefaultRight);
    layout.videoShare = numberAt(object, "video").value_or(kDefaultShare);
    // A missing height stays empty, which means automatic, and is not replaced by a number.
    layout.timelineHeight = numberAt(object, "timeline");
    if (const auto folded = object.find("folded"); folded != object.end() && folded->is_array()) {
        for (const Json &name : *folded) {
            if (!name.is_string())
                continue;
            if (const auto pane = paneFromName(QString::fromStdString(name.get<std::string>())))
                layout.folded.insert(*pane);
        }
    }
    // This flag folds the board just as its name in the folded list does; layoutToJson writes only
    // the list.
    if (const auto collapsed = object.find("boardCollapsed");
        collapsed != object.end() && collapsed->is_boolean() && collapsed->get<bool>())
        layout.folded.insert(Pane::board);
    // A file may name both, which would leave the middle column without either, so the video comes
    // back.
    if (layout.hidden(Pane::video) && layout.hidden(Pane::board))
        layout.folded.erase(Pane::video);
    return layout;
}

Json layoutToJson(const LayoutState &layout)
{
    Json object = Json::object();
    object["left"] = layout.left;
    object["right"] = layout.right;
    object["video"] = layout.videoShare;
    if (layout.timelineHeight)
        object["timeline"] = *layout.timelineHeight;
    if (!layout.folded.empty()) {
        Json folded = Json::array();
        // Going through kPanes gives the names a fixed order and needs no other mapping than
        // paneName.
        for (Pane pane : kPanes) {
            if (layout.hidden(pane))
                folded.push_back(paneName(pane).toStdString());
        }
        object["folded"] = folded;
    }
    return object;
}

double automaticTimelineHeight(int tagButtons)
{
    // 5 buttons give 22 * 5 + 76 = 186; a single one counts as 3 and gives 142, while 20 count as
    // 8 and give 252.
    return 22.0 * std::clamp(tagButtons, 3, 8) + 76;
}

double timelineMaximum(double windowHeight)
{
    // The maximum must not fall below the minimum, or std::clamp has no valid range: a window 100
    // high gives 104, not 60.
    return std::max(kTimelineMin, 0.6 * windowHeight);
}

HeldSizes holdWithinWindow(const LayoutState &layout, double width, double height, int tagButtons)
{
    double left = std::clamp(layout.left, kSideMin, kSideMax);
    double right = std::clamp(layout.right, kSideMin, kSideMax);
    const bool leftShown = !layout.hidden(Pane::tags);
    const bool rightShown = !layout.hidden(Pane::clips);
    if (leftShown != rightShown) {
        // The hidden side still takes up its bar. At a width of 700 the shown side gets at most
        // 700 - 420 - 26 = 254, so a stored 300 is held to 254.
        const double available = std::max(kSideMin, width - kMiddleMin - kSideBar);
        (leftShown ? left : right) = std::min(leftShown ? left : right, available);
    } else if (leftShown && rightShown) {
        const double available = std::max(320.0, width - kMiddleMin);
        if (left + right > available) {
            // Both sides shrink by the same factor, which keeps their proportion. At a width of
            // 800 there are 380 units for 220 + 250, so they become about 178 and 202.
            const double scale = available / (left + right);
            left = std::max(kSideMin, left * scale);
            right = std::max(kSideMin, right * scale);
        }
    }
    const double timeline
        = std::clamp(layout.timelineHeight.value_or(automaticTimelineHeight(tagButtons)),
                     kTimelineMin,
                     timelineMaximum(height));
    return {left, right, std::clamp(layout.videoShare, kShareMin, kShareMax), timeline};
}

void hidePane(LayoutState &layout, Pane pane)
{
    layout.folded.insert(pane);
    if (pane == Pane::video)
        layout.folded.erase(Pane::board);
    if (pane == Pane::board)
        layout.folded.erase(Pane::video);
}

void showPane(LayoutState &layout, Pane pane)
{
    layout.folded.erase(pane);
    // A share of 0.85 drops to 0.7 so the returning board gets a usable part of the column; 0.5
    // stays as it is.
    if (pane == Pane::board)
        layout.videoShare = std::min(layout.videoShare, 0.7);
    if (pane == Pane::video)
        layout.videoShare = std::max(layout.videoShare, 1 - 0.7);
}

bool applyViewChoice(LayoutState &layout, const QString &value)
{
    if (const auto pane = paneFromName(value)) {
        if (layout.hidden(*pane))
            layout.folded.erase(*pane); // a toggle leaves the share alone
        else
            hidePane(layout, *pane);
        return true;
    }
    if (value == QLatin1String("preset-list")) {
        layout.folded.erase(Pane::tags);
        // hidePane also brings the video back if it was hidden. Clips and timeline keep their
        // state.
        hidePane(layout, Pane::board);
    } else if (value == QLatin1String("preset-buttons")) {
        hidePane(layout, Pane::tags);
        layout.folded.erase(Pane::board);
    } else if (value == QLatin1String("preset-big")) {
        // The timeline is not the preset's business: hidden or shown, it stays so.
        layout.folded.erase(Pane::video);
        layout.folded.erase(Pane::board);
        layout.folded.insert({Pane::tags, Pane::clips});
        layout.videoShare = 0.3;
    } else if (value == QLatin1String("preset-all")) {
        // Only the folds go; the sizes stay, unlike in the reset below, which restores both.
        layout.folded.clear();
    } else if (value == QLatin1String("preset-reset")) {
        layout = LayoutState{};
    } else {
        return false;
    }
    return true;
}

DividerDrag::DividerDrag(Divider divider, const LayoutState &layout, const HeldSizes &held)
    : m_divider(divider)
    , m_atStart(layout)
    , m_otherSide(0)
{
    switch (divider) {
    case Divider::tags:
        // Starting from the size on screen makes the divider follow the pointer at once: a side
        // stored at 480 but drawn at 254 would otherwise have to lose 226 units before it moved.
        m_raw = held.left;
        m_otherSide = held.right;
        break;
    case Divider::clips:
        m_raw = held.right;
        m_otherSide = held.left;
        break;
    case Divider::videoBoard:
        m_raw = held.videoShare;
        break;
    case Divider::timeline:
        m_raw = held.timelineHeight;
        break;
    }
}

std::optional<Pane>
DividerDrag::move(LayoutState &layout, double d, double width, double height, double columnFree)
{
    switch (m_divider) {
    case Divider::tags:
    case Divider::clips: {
        const bool tags = m_divider == Divider::tags;
        // The clips divider lies on the left of its pane, so moving right makes that pane smaller.
        m_raw += tags ? d : -d;
        double &size = tags ? layout.left : layout.right;
        const Pane pane = tags ? Pane::tags : Pane::clips;
        // The raw size is not clamped, so it remembers how far past the limit the pointer is. From
        // 160 down to 120 the pane stays at 160, and below 120 it hides.
        if (kSideMin - m_raw > kHideBeyond) {
            // The stored size from before the drag returns, so showing the pane again does not
            // bring it back at its minimum.
            size = tags ? m_atStart.left : m_atStart.right;
            hidePane(layout, pane);
            return pane;
        }
        const bool otherShown = !layout.hidden(tags ? Pane::clips : Pane::tags);
        // With the other side shown at 250 in a width of 1000, the maximum is 580 - 250 = 330.
        // With it hidden, 1000 - 446 = 554 is held to 480. The outer clamp also keeps the maximum
        // from falling below the minimum used next.
        const double maximum
            = std::clamp(otherShown ? std::max(320.0, width - 420) - m_otherSide : width - 446,
                         kSideMin,
                         kSideMax);
        size = std::clamp(m_raw, kSideMin, maximum);
        return std::nullopt;
    }
    case Divider::videoBoard:
        // The movement is divided by this height, so without free height there is no share to
        // compute.
        if (columnFree <= 0)
            return std::nullopt;
        m_raw += d / columnFree;
        // The overshoot is turned back into units, since the hiding distance is not a share. In a
        // free height of 400, 40 units are 0.1, so the board hides above 0.95 and the video below
        // 0.1.
        if ((m_raw - kShareMax) * columnFree > kHideBeyond) {
            layout.videoShare = m_atStart.videoShare;
            hidePane(layout, Pane::board);
            return Pane::board;
        }
        if ((kShareMin - m_raw) * columnFree > kHideBeyond) {
            layout.videoShare = m_atStart.videoShare;
            hidePane(layout, Pane::video);
            return Pane::video;
        }
        layout.videoShare = std::clamp(m_raw, kShareMin, kShareMax);
        return std::nullopt;
    case Divider::timeline:
        // The timeline lies below its divider, so moving down makes it smaller. It hides once the
        // raw height is under 64.
        m_raw -= d;
        if (kTimelineMin - m_raw > kHideBeyond) {
            layout.timelineHeight = m_atStart.timelineHeight;
            hidePane(layout, Pane::timeline);
            return Pane::timeline;
        }
        // From here on the height is a chosen one and no longer follows the number of buttons.
        layout.timelineHeight = std::clamp(m_raw, kTimelineMin, timelineMaximum(height));
        return std::nullopt;
    }
    return std::nullopt;
}

void resetDivider(LayoutState &layout, Divider divider)
{
    switch (divider) {
    case Divider::tags:
        layout.left = kDefaultLeft;
        break;
    case Divider::clips:
        layout.right = kDefaultRight;
        break;
    case Divider::videoBoard:
        layout.videoShare = kDefaultShare;
        break;
    case Divider::timeline:
        // Empty means automatic, so the height follows the number of buttons again.
        layout.timelineHeight.reset();
        break;
    }
}
