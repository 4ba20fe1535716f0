#include "video/ui/ShownPlayer.h"

#include "video/MpvPlayer.h"
#include "video/ui/PictureRenderer.h"
#include "video/ui/VideoView.h"

Result<std::unique_ptr<MpvPlayer>> createShownPlayer(VideoView &view)
{
    auto player = MpvPlayer::create(MpvPlayer::Output::widget);
    if (!player)
        return player;
    QString error;
    if (!view.attach(player.value()->handle(), &error))
        return Result<std::unique_ptr<MpvPlayer>>::failure(error);
    MpvPlayer *shown = player.value().get();
    // Frames are kept while the player is paused: those reached by steps and seeks, whose position
    // the player gives at once. During play its reports trail the frames drawn, and asking it
    // would wait for its decoding.
    view.renderer()->setPositionSource(
        [shown] { return shown->isPlaying() ? std::nullopt : shown->positionNow(); });
    shown->keepShownFrames(view.renderer(), view.renderer());
    return player;
}
