#pragma once

#include "app/Micros.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

// A point on the picture, as a share of its width and height (0-1 inside it), so that a drawing
// fits any view and the source's own resolution.
struct PicturePoint
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const PicturePoint &) const = default;
};

// One mark a coach draws over a paused frame.
struct Drawing
{
    enum class Shape {
        arrow,       // straight, from the first point to the last
        curvedArrow, // through a middle point
        line,
        pen,       // freehand
        ellipse,   // a player's ring on the floor, in the box of two corners
        zone,      // a rectangle
        spotlight, // everything outside the ellipse of two corners is darkened
        text,      // at the first point
    };

    static constexpr std::uint32_t kDefaultColour = 0xFFFFD400;
    static constexpr double kDefaultWidth = 6.0;

    Drawing() = default;
    Drawing(Shape shape,
            std::vector<PicturePoint> points,
            std::uint32_t colour = kDefaultColour,
            double width = kDefaultWidth,
            QString text = {})
        : shape(shape)
        , points(std::move(points))
        , colour(colour)
        , width(width)
        , text(std::move(text))
    {}

    Shape shape = Shape::arrow;
    std::vector<PicturePoint> points;
    std::uint32_t colour = kDefaultColour; // 0xAARRGGBB
    // Line width in pixels of a 1080-line picture, scaled with the picture.
    double width = kDefaultWidth;
    QString text;

    bool operator==(const Drawing &) const = default;
};

// The drawings at one frame of a clip: review holds that frame for `hold` with the drawings shown,
// and an export holds it as long with them painted in.
struct Still
{
    static constexpr Micros kDefaultHold = std::chrono::seconds(3);

    // The video time of the frame the drawings were made on (the frame on screen).
    Micros videoAt{0};
    // How long the frame is held; zero shows the drawings without stopping.
    Micros hold = kDefaultHold;
    std::vector<Drawing> drawings;

    bool operator==(const Still &) const = default;
};
