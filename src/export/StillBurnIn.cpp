#include "export/StillBurnIn.h"

#include "core/DrawingPainter.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

namespace {

// Seconds for a filter's option, never in the locale's way of writing numbers.
QString seconds(Micros t)
{
    return QString::number(static_cast<double>(t.count()) / 1e6, 'f', 6);
}

// A stretch ends a millisecond before the still's frame: the cut's timestamps may round that
// frame's time down a little, and it must open the next stretch. Frames lie 16 ms apart or more.
constexpr Micros kBoundaryMargin = std::chrono::milliseconds(1);

Micros boundaryOf(const BurnedStill &still)
{
    return std::max(Micros{0}, still.at - kBoundaryMargin);
}

} // namespace

std::vector<const Still *> stillsInCut(const TagEvent &clip, Micros fileStart, Micros fileEnd)
{
    std::vector<const Still *> inside;
    for (const Still &still : clip.stills)
        if (still.videoAt >= fileStart && still.videoAt < fileEnd && still.hold > Micros{0})
            inside.push_back(&still);
    return inside;
}

Micros heldLength(const std::vector<Still> &stills)
{
    Micros held{0};
    for (const Still &still : stills)
        held += still.hold;
    return held;
}

QString stillsFilterGraph(const std::vector<BurnedStill> &stills,
                          bool audio,
                          int firstPicture,
                          const QString &videoOut,
                          const QString &audioOut,
                          const CutLead &lead)
{
    // The video is cut into the stretches between stills; each still's frame opens a stretch and
    // is held first. Every stretch is trimmed from its own copy of the input.
    const auto pieces = static_cast<int>(stills.size()) + 1;
    QStringList graph;
    graph << QStringLiteral("%1split=%2%3").arg(lead.video()).arg(pieces).arg([&] {
        QString outputs;
        for (int i = 0; i < pieces; ++i)
            outputs += QStringLiteral("[vs%1]").arg(i);
        return outputs;
    }());
    if (audio) {
        QString outputs;
        for (int i = 0; i < pieces; ++i)
            outputs += QStringLiteral("[as%1]").arg(i);
        graph << QStringLiteral("%1asplit=%2%3").arg(lead.audio()).arg(pieces).arg(outputs);
    }
    QString videoParts;
    QString audioParts;
    for (int i = 0; i < pieces; ++i) {
        const bool first = i == 0;
        const bool last = i == pieces - 1;
        const Micros from = first ? Micros{0} : boundaryOf(stills[static_cast<std::size_t>(i - 1)]);
        QString range = first ? QString() : QStringLiteral("start=%1").arg(seconds(from));
        if (!last)
            range += (range.isEmpty() ? QString() : QStringLiteral(":"))
                     + QStringLiteral("end=%1").arg(
                         seconds(boundaryOf(stills[static_cast<std::size_t>(i)])));
        const QString trim
            = range.isEmpty() ? QStringLiteral("null") : QStringLiteral("trim=%1").arg(range);
        // A still on the cut's first frame leaves nothing before it.
        const bool empty = !last && boundaryOf(stills[static_cast<std::size_t>(i)]) == Micros{0};
        if (first) {
            graph << QStringLiteral("[vs0]%1,setpts=PTS-STARTPTS[vp0]").arg(trim);
            if (!empty)
                videoParts += QStringLiteral("[vp0]");
            else
                graph.back() = QStringLiteral("[vs0]nullsink");
        } else {
            const BurnedStill &still = stills[static_cast<std::size_t>(i - 1)];
            // The stretch's first frame, held with the picture over it, then the rest of it.
            graph << QStringLiteral("[vs%1]%2,setpts=PTS-STARTPTS,split[vf%1][vr%1]")
                         .arg(i)
                         .arg(trim);
            // The picture is laid over that one frame, which is then held: blending it into every
            // held frame, or in RGB (where a picture with transparency would draw the whole cut),
            // made a cut with a still half as slow again.
            graph << QStringLiteral("[vf%1]trim=end_frame=1[vh%1]").arg(i);
            graph << QStringLiteral("[vh%1][%2:v]overlay=format=yuv420,"
                                    "tpad=stop_mode=clone:stop_duration=%3[vo%1]")
                         .arg(i)
                         .arg(firstPicture + i - 1)
                         .arg(seconds(still.hold));
            graph << QStringLiteral("[vr%1]trim=start_frame=1,setpts=PTS-STARTPTS[vp%1]").arg(i);
            videoParts += QStringLiteral("[vo%1][vp%1]").arg(i);
        }
        if (audio) {
            // One sample stands for nothing before a still on the first frame: the silence of its
            // hold still needs a stream to follow.
            const QString atrim = empty             ? QStringLiteral("atrim=end_sample=1")
                                  : range.isEmpty() ? QStringLiteral("anull")
                                                    : QStringLiteral("atrim=%1").arg(range);
            // The sound of the stretch before a still is followed by silence while it holds.
            const QString pad = last ? QString()
                                     : QStringLiteral(",apad=pad_dur=%1")
                                           .arg(seconds(stills[static_cast<std::size_t>(i)].hold));
            graph << QStringLiteral("[as%1]%2,asetpts=PTS-STARTPTS%3[ap%1]").arg(i).arg(atrim, pad);
            audioParts += QStringLiteral("[ap%1]").arg(i);
        }
    }
    graph << QStringLiteral("%1concat=n=%2:v=1:a=0[%3]")
                 .arg(videoParts)
                 .arg(videoParts.count(QLatin1Char('[')))
                 .arg(videoOut);
    if (audio)
        graph << QStringLiteral("%1concat=n=%2:v=0:a=1[%3]")
                     .arg(audioParts)
                     .arg(pieces)
                     .arg(audioOut);
    return graph.join(QLatin1Char(';'));
}

bool writeDrawingPicture(const std::vector<Drawing> &drawings, QSize size, const QString &path)
{
    if (size.isEmpty())
        return false;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintDrawings(painter, QRectF(QPointF(0, 0), QSizeF(size)), drawings);
    painter.end();
    return picture.save(path, "PNG");
}
