#pragma once

#include "app/Result.h"

#include <memory>

class MpvPlayer;
class VideoView;

// A player whose picture goes to a view. libmpv refuses to load a file before the picture has
// somewhere to go, so this waits (with the event loop running, at most 3 s) until the view's
// OpenGL context exists; the view must be shown for that to happen.
Result<std::unique_ptr<MpvPlayer>> createShownPlayer(VideoView &view);
