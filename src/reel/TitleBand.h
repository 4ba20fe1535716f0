#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A reel clip's title as a picture the size of the video: a dark band near the bottom with the
// title in white, the rest clear, for ffmpeg to lay over the clip's first seconds. Drawn by the
// toolkit with the window's font and its fallbacks, so every script the system can show is shown,
// and the text is taken as typed. A long title wraps to two lines, then shrinks, then ends in "…".
namespace TitleBand {

QImage render(const QString &title, QSize picture);
// The band's PNG bytes, empty when it could not be encoded.
QByteArray png(const QString &title, QSize picture);

} // namespace TitleBand
