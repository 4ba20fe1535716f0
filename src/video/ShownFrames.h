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
    // were shown one after the other (or at most `reach` frames apart); `frame` is how long one
    // frame shows.
    virtual std::optional<Micros>
    neighbour(Micros position, int direction, Micros frame, int reach = 1) const = 0;
    // Puts the kept picture of the frame at `position` on screen and holds it there while the
    // player catches up: the frames it draws on its way are not shown until `letGo`. False when
    // the frame is not kept.
    virtual bool show(Micros position) = 0;
    // The player's own frames show again, starting with the one it stands on now.
    virtual void letGo() = 0;
    // The same once the player stands on the frame held: that frame is not drawn again, so a step
    // right after never waits for a whole frame's drawing.
    virtual void letGoOnHeld() = 0;
    // Keeps the picture on screen as the frame at `position`: the player says it stands there.
    virtual void keepShown(Micros position) = 0;
    // Lets go of every kept picture: they belong to a file no longer open.
    virtual void forget() = 0;

    // The player plays from now on at `rate` (negative: backwards): each frame it draws is kept
    // by the time it was due on screen, until `stoppedOn` places it.
    virtual void playing(double rate) = 0;
    // The frames drawn while playing lead nowhere any more: the player jumped (a seek).
    virtual void jumped() = 0;
    // The player stopped on the frame at `position`, the last one drawn; the frames drawn while it
    // played are kept where they lie before it.
    virtual void stoppedOn(Micros position, Micros frame) = 0;
    // Frames drawn while playing wait to be matched with one the decoder gives after a step or
    // a seek among them; until then they are not shown.
    virtual bool awaitMatch() const = 0;
};
