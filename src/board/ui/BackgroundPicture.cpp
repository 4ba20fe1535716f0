#include "board/ui/BackgroundPicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

namespace BackgroundPicture {
namespace {

QPixmap read(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    if (size.width() > kLongestSide || size.height() > kLongestSide)
        reader.setScaledSize(size.scaled(kLongestSide, kLongestSide, Qt::KeepAspectRatio));
    // Past QImageReader's allocation limit the read fails rather than exhausting memory.
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

QPixmap load(const QString &path)
{
    // One board, one background: the last picture is all there is to keep. A picture that could
    // not be read is remembered as null so it is not read again on every paint.
    static QString keptVersion;
    static QPixmap kept;

    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString version = file.absoluteFilePath() + QLatin1Char('|')
                            + QString::number(file.size()) + QLatin1Char('|')
                            + QString::number(file.lastModified().toMSecsSinceEpoch());
    if (version != keptVersion) {
        keptVersion = version;
        kept = read(path);
    }
    return kept;
}

} // namespace BackgroundPicture
