#include "video/ui/ShownPlayer.h"

#include "video/MpvPlayer.h"
#include "video/ui/VideoView.h"

#include <QCoreApplication>
#include <QElapsedTimer>

Result<std::unique_ptr<MpvPlayer>> createShownPlayer(VideoView &view)
{
    auto player = MpvPlayer::create(MpvPlayer::Output::widget);
    if (!player)
        return player;
    view.attach(player.value()->handle());
    QElapsedTimer waited;
    waited.start();
    while (!view.hasRenderContext() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    if (!view.hasRenderContext())
        return Result<std::unique_ptr<MpvPlayer>>::failure(
            QStringLiteral("no OpenGL context for the picture"));
    return player;
}
