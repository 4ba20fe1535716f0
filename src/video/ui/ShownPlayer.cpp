/*
 * Creates a player and binds it to a view's renderer; if attaching fails, the new player is
 * destroyed on return and the view's error is passed on.
 */
#include "video/ui/ShownPlayer.h"

#include "video/MpvPlayer.h"
#include "video/ui/PictureRenderer.h"
#include "video/ui/VideoView.h"

Result<std::unique_ptr<MpvPlayer>> createShownPlayer(VideoView &view, const ReviewOptions &review)
{
    auto player = MpvPlayer::create(MpvPlayer::Output::widget);
    if (!player)
        return player;
    QString error;
    if (!view.attach(player.value()->handle(), &error))
        return Result<std::unique_ptr<MpvPlayer>>::failure(error);
    MpvPlayer *shown = player.value().get();
    // renderer() is non-null only once attach() has succeeded.
    view.renderer()->setKeptSpan(review.keptSpan);
    shown->keepShownFrames(view.renderer(), view.renderer());
    return player;
}
