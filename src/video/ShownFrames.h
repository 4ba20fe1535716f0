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
    // player catches up: the frames it draws on its way are not shown until `letGo`. False when
    // the frame is not kept.
    virtual bool show(Micros position) = 0;
    // The player's own frames show again, starting with the one it stands on now.
    virtual void letGo() = 0;
    // Keeps the picture on screen as the frame at `position`: the player says it stands there.
    virtual void keepShown(Micros position) = 0;
    // Lets go of every kept picture: they belong to a file no longer open.
    virtual void forget() = 0;
};
