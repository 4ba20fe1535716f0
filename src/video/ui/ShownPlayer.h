#pragma once

#include "app/Result.h"
#include "video/ReviewOptions.h"

#include <memory>

class MpvPlayer;
class VideoView;

// A player whose picture goes to a view, shown or not. The view must release the picture before
// the player is destroyed.
Result<std::unique_ptr<MpvPlayer>> createShownPlayer(VideoView &view,
                                                     const ReviewOptions &review = {});
