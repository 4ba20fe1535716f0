#include "program/ClipCutting.h"

#include "app/Settings.h"
#include "core/MatchRegister.h"
#include "export/ExportTexts.h"
#include "library/MatchDesk.h"
#include "workspace/Workspace.h"

#include <QCoroTask>

std::optional<Tr> clipCuttingRefusal(const Workspace &workspace)
{
    if (!workspace.openingVideo().isEmpty())
        return ExportTexts::videoStillOpening;
    if (!workspace.videoSession() || workspace.videoPath().isEmpty())
        return ExportTexts::noVideoToCut;
    return std::nullopt;
}

QCoro::Task<bool> readyToCutClips(Workspace &workspace, QPointer<QObject> owner)
{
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

ReportHeading openMatchHeading(const MatchDesk &desk, const Settings &settings)
{
    const MatchInfo &info = desk.openInfo();
    return {info.name, info.date, info.opponent, settings.locale()};
}
