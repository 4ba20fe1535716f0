/*
 * Builds everything ffmpeg is told about a reel, as strings and argument lists; nothing here runs
 * ffmpeg or writes a file. A clip is first trimmed to the video by `fitted`, then `cutArguments`
 * turns it into one cut, taking its picture chain from `videoGraph` and its sound chain from
 * `audioFilter`. The clip's zero-based index ties the steps together, since it names the title
 * picture, the still pictures and the part file. The last step reads `concatList` and `chapters`
 * through `joinArguments`. Functions that fade take the whole list, because a fade between two
 * clips belongs to both: the first fades out and the next one fades in.
 */
#include "reel/ReelPlan.h"

#include "core/TimeText.h"
#include "export/FfmpegCutter.h"

#include <QDir>

namespace ReelPlan {

namespace {

// Fixed notation with a point, whatever the user's locale: 0.5 becomes "0.500". A decimal comma
// would split a filter chain in two.
QString seconds(double value)
{
    return QString::number(value, 'f', 3);
}

double lengthSeconds(const ReelClip &clip)
{
    return toSeconds(clip.length());
}

// FFMETADATA values escape '=', ';', '#', '\' and line ends with a backslash.
QString metadataValue(const QString &text)
{
    QString escaped;
    // A title "A=B" becomes "A\=B". The line end is escaped too, so a title of two lines can't
    // start a new key in the chapters file.
    for (const QChar c : text) {
        if (c == QLatin1Char('=') || c == QLatin1Char(';') || c == QLatin1Char('#')
            || c == QLatin1Char('\\') || c == QLatin1Char('\n'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace

QString titleImage(int index)
{
    // Files count from 1 while clips count from 0: clip 0 has title-1.png.
    return QStringLiteral("title-%1.png").arg(index + 1);
}

QString stillImage(int index, int still)
{
    return QStringLiteral("still-%1-%2.png").arg(index + 1).arg(still + 1);
}

QString partFile(int index)
{
    // Padded to three digits, so that names sort in playing order: index 0 gives part-001.mp4. A
    // longer number is not cut: index 1000 gives part-1001.mp4.
    return QStringLiteral("part-%1.mp4").arg(index + 1, 3, 10, QLatin1Char('0'));
}

std::optional<ReelClip> fitted(ReelClip clip, Micros videoLength)
{
    // The start is clamped before the two ends are compared: a clip from -2 s to 5 s becomes 0 s
    // to 5 s, and one that ends before zero comes out empty.
    clip.start = std::max(Micros{0}, clip.start);
    if (videoLength > Micros{0})
        clip.end = std::min(clip.end, videoLength);
    // Also catches a clip that starts after the video: 70 s to 80 s in a video of 60 s has its end
    // pulled to 60 s, which lies before its start.
    if (clip.end <= clip.start)
        return std::nullopt;
    return clip;
}

QString defaultTitle(const QString &tag, const QStringList &labels, Micros matchTime)
{
    QStringList parts{tag};
    if (!labels.isEmpty())
        parts << labels.join(QStringLiteral(", "));
    parts << shortTimeText(matchTime);
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString videoGraph(const std::vector<ReelClip> &clips, int index, const QString &input)
{
    const ReelClip &clip = clips.at(static_cast<std::size_t>(index));
    QStringList filters{
        QStringLiteral("%1[1:v]overlay=0:0:enable='lt(t,%2)'").arg(input, seconds(kTitleSeconds))};
    // The fade in is asked for by the clip before, so the first clip has none.
    if (index > 0 && clips.at(static_cast<std::size_t>(index) - 1).fadeAfter)
        filters << QStringLiteral("fade=t=in:st=0:d=%1").arg(seconds(kFadeSeconds));
    // The fade ends with the part, counted with the stills' holds: 8 s of video with 2 s held is
    // 10 s long and fades from 9.5 s. A part shorter than the fade starts it at 0 rather than at a
    // negative time.
    if (clip.fadeAfter)
        filters << QStringLiteral("fade=t=out:st=%1:d=%2")
                       .arg(seconds(std::max(0.0, lengthSeconds(clip) - kFadeSeconds)),
                            seconds(kFadeSeconds));
    return filters.join(QLatin1Char(',')) + QStringLiteral("[v]");
}

// Uses the same times as `videoGraph`, so that sound and picture fade together. The result is
// empty when neither side fades, and ffmpeg takes no empty filter, so the caller has to test for
// it.
QString audioFilter(const std::vector<ReelClip> &clips, int index)
{
    const ReelClip &clip = clips.at(static_cast<std::size_t>(index));
    QStringList filters;
    if (index > 0 && clips.at(static_cast<std::size_t>(index) - 1).fadeAfter)
        filters << QStringLiteral("afade=t=in:st=0:d=%1").arg(seconds(kFadeSeconds));
    if (clip.fadeAfter)
        filters << QStringLiteral("afade=t=out:st=%1:d=%2")
                       .arg(seconds(std::max(0.0, lengthSeconds(clip) - kFadeSeconds)),
                            seconds(kFadeSeconds));
    return filters.join(QLatin1Char(','));
}

QStringList cutArguments(const std::vector<ReelClip> &clips,
                         int index,
                         const QString &video,
                         const QString &work,
                         int crf,
                         bool audio,
                         const CutLead &seekLead)
{
    const ReelClip &clip = clips.at(static_cast<std::size_t>(index));
    const CutLead lead = seekLead.forCut(clip.start, clip.end);
    // A clip with stills takes the export's cut with them (the length before the video, their
    // pictures as inputs); its graph is then made again here around the title band.
    CutStills stills{{}, audio};
    // Stills carry video times, but the cut counts from its own start: a still at 65 s in a clip
    // from 60 s is held at 5 s.
    for (std::size_t i = 0; i < clip.stills.size(); ++i)
        stills.stills.push_back(
            BurnedStill{clip.stills[i].videoAt - clip.start,
                        clip.stills[i].hold,
                        QDir(work).filePath(stillImage(index, static_cast<int>(i)))});
    QStringList arguments = FfmpegCutter::cutArguments(clip.start,
                                                       clip.end,
                                                       video,
                                                       QDir(work).filePath(partFile(index)),
                                                       crf,
                                                       FfmpegCutter::defaultPreset(),
                                                       false,
                                                       stills,
                                                       lead);
    // The band follows the video as the second input; a single picture, read as one whatever its
    // folder's name holds.
    const qsizetype afterVideo = arguments.indexOf(QStringLiteral("-i")) + 2;
    // The "file:" prefix keeps a colon in the path from being read as a protocol.
    const QStringList band{QStringLiteral("-f"),
                           QStringLiteral("png_pipe"),
                           QStringLiteral("-i"),
                           QStringLiteral("file:") + QDir(work).filePath(titleImage(index))};
    // Moving the position on with `i` keeps the four arguments in order. Inputs that came after
    // the video each move up by one, which is why the stills' pictures start at 2 below.
    for (qsizetype i = 0; i < band.size(); ++i)
        arguments.insert(afterVideo + i, band[i]);
    // Looked up after the band went in, as that shifted the positions. With no graph, indexOf
    // gives -1 and this becomes 0, so one test tells the two cases apart.
    const qsizetype graph = arguments.indexOf(QStringLiteral("-filter_complex")) + 1;
    if (graph > 0) {
        // The cut has a graph of its own (its stills, its lead trimmed off), its outputs mapped:
        // it is made again with the band and the fades after it.
        QStringList combined;
        if (QString sources = lead.sourceChains(audio); !sources.isEmpty()) {
            // The last character goes because the join below puts the ';' between chains itself.
            sources.chop(1);
            combined << sources;
        }
        QString videoIn = lead.video();
        QString audioIn = lead.audio();
        if (!stills.stills.empty()) {
            // The stills' pictures follow the band: inputs 2 on. The stills' graph feeds the
            // band's.
            combined << stillsFilterGraph(stills.stills, audio, 2, "sv", "sa", lead);
            videoIn = QStringLiteral("[sv]");
            audioIn = QStringLiteral("[sa]");
        }
        // The band and the fades come after the stills, so their times count on the part as it
        // plays, holds included.
        combined << videoGraph(clips, index, videoIn);
        if (audio) {
            // A chain between two labels needs a filter even when the sound doesn't change, so
            // "anull" passes it through.
            const QString fades = audioFilter(clips, index);
            combined << QStringLiteral("%1%2[a]").arg(
                audioIn, fades.isEmpty() ? QStringLiteral("anull") : fades);
        }
        // Only the graph's text is replaced. The maps already in the arguments stay, so the
        // outputs must keep the names "[v]" and "[a]".
        arguments[graph] = combined.join(QLatin1Char(';'));
        return arguments;
    }
    // The filters go before the output, which the export's arguments end with.
    QStringList filters{QStringLiteral("-filter_complex"),
                        videoGraph(clips, index),
                        QStringLiteral("-map"),
                        QStringLiteral("[v]"),
                        QStringLiteral("-map"),
                        QStringLiteral("0:a?")};
    if (const QString audioFilters = audioFilter(clips, index); !audioFilters.isEmpty())
        filters << QStringLiteral("-af") << audioFilters;
    // Each argument goes in just before the output, so they keep their own order and the output
    // stays last.
    for (const QString &argument : filters)
        arguments.insert(arguments.size() - 1, argument);
    return arguments;
}

QStringList joinArguments(const QString &work, const QString &output)
{
    // The order of the inputs matters: the parts' list is input 0 and gives the streams, the
    // chapters file is input 1 and gives metadata and chapters. Copying streams works because the
    // parts all come from the same kind of cut.
    return {QStringLiteral("-y"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-f"),
            QStringLiteral("concat"),
            QStringLiteral("-i"),
            QDir(work).filePath(kConcatList),
            QStringLiteral("-f"),
            QStringLiteral("ffmetadata"),
            QStringLiteral("-i"),
            QDir(work).filePath(kChapters),
            QStringLiteral("-map"),
            QStringLiteral("0"),
            QStringLiteral("-map_metadata"),
            QStringLiteral("1"),
            QStringLiteral("-map_chapters"),
            QStringLiteral("1"),
            QStringLiteral("-c"),
            QStringLiteral("copy"),
            QStringLiteral("-movflags"),
            QStringLiteral("+faststart"),
            output};
}

// The names are relative, and the concat demuxer looks for them beside the list itself, so the
// list must lie in the folder of the parts. Parts 0 to `parts` - 1 must all exist.
QString concatList(int parts)
{
    QString list;
    for (int i = 0; i < parts; ++i)
        list += QStringLiteral("file '%1'\n").arg(partFile(i));
    return list;
}

QString chapters(const std::vector<ReelClip> &clips)
{
    QString text = QStringLiteral(";FFMETADATA1\n");
    // Where the next chapter starts, in milliseconds. Clips of 10 s and 5 s give 0 to 10000 and
    // 10000 to 15000, so each chapter begins where the last one ends.
    qint64 at = 0;
    for (const ReelClip &clip : clips) {
        const qint64 length = clip.length().count() / 1000;
        // The title is filled in last, so a "%1" inside it is not taken for a place to fill.
        text += QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=%3\n")
                    .arg(at)
                    .arg(at + length)
                    .arg(metadataValue(clip.title));
        at += length;
    }
    return text;
}

} // namespace ReelPlan
