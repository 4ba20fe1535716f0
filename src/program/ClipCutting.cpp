/*
 * Holds the checks and values shared by features that cut clips from the open match's video.
 * readyToCutClips() is the gate before a dialog, built on clipCuttingRefusal(); the other
 * functions supply the length limit, the progress of a running recording and the report heading.
 */
#include "program/ClipCutting.h"

#include "app/Settings.h"
#include "core/MatchRegister.h"
#include "export/ExportTexts.h"
#include "library/MatchDesk.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"

#include <QCoroTask>

std::optional<Tr> clipCuttingRefusal(const Workspace &workspace)
{
    // Tested first, so that a video still opening is reported as such even when no session exists
    // yet.
    if (!workspace.openingVideo().isEmpty())
        return ExportTexts::videoStillOpening;
    if (!workspace.videoSession() || workspace.videoPath().isEmpty())
        return ExportTexts::noVideoToCut;
    return std::nullopt;
}

QCoro::Task<bool> readyToCutClips(Workspace &workspace, QPointer<QObject> owner)
{
    // A match without events gives false silently; only a refusal shows a notice.
    if (workspace.matchRegister().events().empty())
        co_return false;
    if (const auto refusal = clipCuttingRefusal(workspace)) {
        workspace.showNotice(localText(*refusal));
        co_return false;
    }
    co_await workspace.pauseVideo();
    // Another video may have begun to open meanwhile.
    co_return owner && !clipCuttingRefusal(workspace);
}

std::optional<Micros> finishedLength(const VideoSession &video)
{
    // A duration of zero or less counts as unknown.
    if (video.isGrowing() || video.duration() <= Micros{0})
        return std::nullopt;
    return video.duration();
}

RecordedUpTo recordedUpTo(VideoSession *video)
{
    if (!video || !video->isGrowing())
        return {};
    // The session may be gone by the time this is called, so it is held by a guarded pointer.
    return [session = QPointer<VideoSession>(video)] {
        return VideoSession::recordedLengthOf(session);
    };
}

ReportHeading openMatchHeading(const MatchDesk &desk, const Settings &settings)
{
    const MatchInfo &info = desk.openInfo();
    return {info.name, info.date, info.opponent, settings.locale()};
}
