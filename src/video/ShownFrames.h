#pragma once

#include "app/Micros.h"

#include <optional>

// Pictures of frames the view drew a moment ago, kept where they were drawn. A step to one of them
// shows it at once instead of decoding its group of pictures again.
class ShownFrames
{
public:
    virtual ~ShownFrames() = default;

    // The kept frame next to the one at `position`, back (`direction` -1) or on (+1), when the two
    // were shown one after the other; `frame` is how long one frame shows.
    virtual std::optional<Micros> neighbour(Micros position, int direction, Micros frame) const = 0;
    // Puts the kept picture of the frame at `position` on screen and holds it there while the
    // player catches up: frames the player draws on its way are kept but not shown, until it draws
    // that frame or `letGo` is called. False when the frame is not kept.
    virtual bool show(Micros position) = 0;
    // The player's own frames show again; the frame it stands on now, if the picture held was
    // another.
    virtual void letGo() = 0;
    // Lets go of every kept picture: they belong to a file no longer open.
    virtual void forget() = 0;
};
