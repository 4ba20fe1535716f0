#pragma once

#include "core/DrawingCache.h"
#include "core/Still.h"
#include "core/TagEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class DrawingTool { pick, arrow, curvedArrow, line, pen, ellipse, zone, spotlight, text };

// Draw mode on the paused picture: the clip drawn on, the tool, colour and width, the drawing
// picked, and the gesture under the pointer until it ends. The drawings themselves are the clip's
// stills, which only the register writes; this room holds what the pointer is doing.
class DrawingRoom
{
public:
    static constexpr std::uint32_t kDefaultColour = Drawing::kDefaultColour;
    static constexpr double kDefaultWidth = Drawing::kDefaultWidth;

    bool isOn() const { return m_clip != nullptr; }
    const TagEventPtr &clip() const { return m_clip; }
    // The revision of the clip when the gesture began: a write of the clip meanwhile (an undo)
    // ends the gesture without a result.
    std::uint64_t gestureRevision() const { return m_gestureRevision; }
    void start(TagEventPtr clip);
    void stop();

    DrawingTool tool() const { return m_tool; }
    void setTool(DrawingTool tool);
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t colour) { m_colour = colour; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }

    const std::optional<std::size_t> &picked() const { return m_picked; }
    void pick(std::optional<std::size_t> index) { m_picked = index; }

    bool inGesture() const { return m_gesture.has_value(); }
    // A new drawing with the tool, from `at`.
    void beginStroke(PicturePoint at);
    // The drawing at `index` (as stored) follows the pointer: all of it, or one of its points.
    void beginMove(std::size_t index,
                   const Drawing &stored,
                   PicturePoint at,
                   std::optional<std::size_t> point);
    void movePointer(PicturePoint at);
    // What the gesture made: the drawing to store, at its index or added (no index); nothing for
    // a stroke too small to be meant.
    struct Result
    {
        std::optional<std::size_t> index;
        Drawing drawing;
    };
    std::optional<Result> endGesture();
    void cancelGesture() { m_gesture.reset(); }

    // The still's drawings as they show now: with the stroke being drawn, or the drawing being
    // moved where the pointer has it.
    std::vector<Drawing> shown(const std::vector<Drawing> &stored) const;
    // The same in layers around the drawing under the pointer.
    DrawingLayers layered(const std::vector<Drawing> &stored) const;

private:
    struct Gesture
    {
        std::optional<std::size_t> index; // the drawing moved; none for a new stroke
        Drawing drawing;                  // as it stands under the pointer
        Drawing original;
        PicturePoint from;
        std::optional<std::size_t> point; // the point dragged, when reshaping
        std::vector<PicturePoint> path;   // every point the pointer passed, for a new stroke
    };
    Drawing strokeFrom(const Gesture &gesture) const;

    TagEventPtr m_clip;
    std::uint64_t m_gestureRevision = 0;
    DrawingTool m_tool = DrawingTool::arrow;
    std::uint32_t m_colour = kDefaultColour;
    double m_width = kDefaultWidth;
    std::optional<std::size_t> m_picked;
    std::optional<Gesture> m_gesture;
};
