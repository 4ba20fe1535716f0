// A picked background file that cannot be shown leaves the plain background, whatever is wrong
// with it.
#include "board/ui/BoardPainter.h"
#include "export/StoredZip.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Paints just the background on a black canvas of 960 x 540, so two boards can be compared pixel
// by pixel and a part left unpainted shows as black.
QImage background(const Board &board)
{
    QImage image(960, 540, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintBoardBackground(painter, board);
    return image;
}

Board withPicture(const QString &path)
{
    Board board;
    // The colour is set even though a picture is asked for, because it is what must show when the
    // picture fails.
    board.color = 0xFF1D3527;
    board.background = BoardBackground::image;
    board.imagePath = path;
    return board;
}

Board plainBoard()
{
    // Made from the picture board so that both have the same colour; a difference between the
    // images then comes from the picture alone.
    Board board = withPicture({});
    board.background = BoardBackground::plain;
    return board;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE returns from the function it stands in, so this helper must return void, and a
    // failure here does not end the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A chunk is the data length, the type, the data and a checksum, with numbers in big-endian order.
// The length counts the data alone, but the checksum covers the type as well. Both have to be
// right, or the file could be turned down as damaged before its size matters.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    const QByteArray body = QByteArray(type) + data;
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return chunk + crc;
}

// A PNG whose header claims 40,000 x 40,000 grey pixels: 1.6 GB once decoded.
QByteArray hugePng()
{
    // Width and height take the first eight bytes, then come depth and colour type; the three
    // bytes left at zero are the standard compression and filter methods and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(40000, header.data());
    qToBigEndian<quint32>(40000, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 0; // greyscale
    // qCompress gives a zlib stream after a four-byte length: the first row, filter byte and all.
    const QByteArray packed = qCompress(QByteArray(40001, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", packed)
           + pngChunk("IEND", {});
}

TEST(BackgroundPicture, AFileThatCannotBeShownLeavesThePlainBackground)
{
    QTemporaryDir dir;
    const QImage plain = background(plainBoard());
    const std::tuple<const char *, QByteArray> cases[] = {
        {"notes.png", QByteArray("these are notes, not a picture")},
        {"empty.jpg", QByteArray()},
        {"huge.png", hugePng()},
    };
    for (const auto &[name, bytes] : cases) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path, bytes);
        // The whole image is compared, so an error text or a half-drawn picture would fail too.
        EXPECT_EQ(background(withPicture(path)), plain) << name;
    }
    EXPECT_EQ(background(withPicture(dir.filePath("never-there.png"))), plain);
}

TEST(BackgroundPicture, APictureThatDisappearsGivesWayToThePlainBackground)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pitch photo.png");
    // 64 x 36 has the same shape as the 960 x 540 canvas, so the picture can fill it without being
    // cropped.
    QImage red(64, 36, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));

    const QImage shown = background(withPicture(path));
    EXPECT_EQ(QColor(shown.pixel(480, 270)), QColor(Qt::red)) << "the picture covers the canvas";
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(Qt::red));

    ASSERT_TRUE(QFile::remove(path));
    // The same path was painted a moment ago, so this also fails if a picture kept in memory is
    // still shown after its file has gone.
    EXPECT_EQ(background(withPicture(path)), background(plainBoard()));
}

TEST(BackgroundPicture, ATallPictureStaysInsideTheCanvas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tall.png");
    // Scaled to the canvas width of 960, this picture would be about 1707 high against a canvas of
    // 540, so it would spill over both bands if it were not clipped.
    QImage red(36, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));
    // Drawn a third of the way down a taller image: the bands above and below stay black.
    QImage image(960, 1080, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The canvas now covers rows 270 to 809. Row 540 is its middle, while rows 100 and 1000 lie
    // outside it.
    painter.translate(0, 270);
    paintBoardBackground(painter, withPicture(path));
    painter.end();
    EXPECT_EQ(QColor(image.pixel(480, 540)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(480, 100)), QColor(Qt::black)) << "nothing above the canvas";
    EXPECT_EQ(QColor(image.pixel(480, 1000)), QColor(Qt::black)) << "nothing below it";
}

} // namespace
