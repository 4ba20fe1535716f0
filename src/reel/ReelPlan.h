#pragma once

#include "app/Micros.h"
#include "export/CutLead.h"
#include "export/StillBurnIn.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One clip of a highlight reel: where it lies in the video, its title, and whether it fades to
// black into the next clip.
struct ReelClip
{
    Micros start{0};
    Micros end{0};
    QString title;
    bool fadeAfter = false;
    // The clip's stills inside the cut (video times): each holds its frame with its drawing.
    std::vector<Still> stills{};

    // How long the clip's part plays, its stills' holds included.
    Micros length() const { return end - start + heldLength(stills); }
};

// The pieces of a reel that ffmpeg is given: the arguments of each clip's cut (its title band laid
// over it, faded), the list the concat demuxer joins, and the chapters. A title reaches ffmpeg only
// as a picture, so nothing of it is ever read as filter syntax; files on ffmpeg's command line are
// named in full.
namespace ReelPlan {

constexpr double kTitleSeconds = 3.0;
constexpr double kFadeSeconds = 0.5;
// The title band of clip `index`, a picture the size of the video (see TitleBand).
QString titleImage(int index);
// The drawing of still `still` of clip `index`, a picture the size of the video.
QString stillImage(int index, int still);
QString partFile(int index);
inline const QString kConcatList = QStringLiteral("parts.txt");
inline const QString kChapters = QStringLiteral("chapters.txt");

// The part of `clip` inside a video of that length (unknown when zero), nothing when none is.
std::optional<ReelClip> fitted(ReelClip clip, Micros videoLength);

// "{tag} · {labels} · {match time}", the labels joined by ", ", left out when there are none.
QString defaultTitle(const QString &tag, const QStringList &labels, Micros matchTime);

// The video graph of clip `index` (the clip is input 0, its title band input 1): the band laid over
// the first three seconds, and a fade from black after a faded clip and into black where the clip
// asks for it; its output is "[v]".
QString videoGraph(const std::vector<ReelClip> &clips,
                   int index,
                   const QString &input = QStringLiteral("[0:v]"));
QString audioFilter(const std::vector<ReelClip> &clips, int index);

// The cut of clip `index` from `video` into its part file in `work`: the export's exact cut with
// the filters added; a clip with stills holds each with its picture from `work` over it (the
// sound, when `audio`, pausing with it); the video is read from `seekLead` before the clip.
QStringList cutArguments(const std::vector<ReelClip> &clips,
                         int index,
                         const QString &video,
                         const QString &work,
                         int crf,
                         bool audio = true,
                         const CutLead &seekLead = {});
// Joins the parts in `work` without encoding them again and writes the chapters into `output`.
QStringList joinArguments(const QString &work, const QString &output);
QString concatList(int parts);
// FFMETADATA with one chapter per clip, named by its title.
QString chapters(const std::vector<ReelClip> &clips);

} // namespace ReelPlan
