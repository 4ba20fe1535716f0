/*
 * Carries out the clip export as one coroutine that the page's export action starts. It waits
 * until clips can be cut, gathers the open match, its clips and its video into one input, and runs
 * the dialog on that input until it closes. The launcher is a QObject child of the page, so it
 * goes when the page goes. The report is the exception to the gathering: its callback reads the
 * match register and the heading when it is called.
 */
#include "program/ExportLauncher.h"

#include "app/StartDetached.h"
#include "core/MatchRegister.h"
#include "export/ExportFolder.h"
#include "export/ui/ExportDialog.h"
#include "program/ClipCutting.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>

ExportLauncher::ExportLauncher(WorkspacePage &page,
                               Settings &settings,
                               JsonStore patternStore,
                               std::function<ReportHeading()> reportHeading)
    : QObject(&page)
    , m_page(page)
    , m_settings(settings)
    , m_patternStore(std::move(patternStore))
    , m_reportHeading(std::move(reportHeading))
{
    m_page.enableClipExport([this] { startDetached(open()); });
}

QCoro::Task<void> ExportLauncher::open()
{
    Workspace &workspace = m_page.workspace();
    const QPointer<QObject> owner(&m_page);
    // The lines below use the page and dereference the video session without further checks, so
    // they rely on true meaning that both are there.
    const bool ready = co_await readyToCutClips(workspace, owner);
    if (!ready)
        co_return;
    const VideoSession &video = *workspace.videoSession();
    const std::set<TagEventPtr> &picked = workspace.selection().picked();
    const Board &board = workspace.board();
    auto name = [&board](const QString &id) {
        return displayName(board, id);
    };
    ExportDialog::Input input;
    input.videoPath = video.filePath();
    // An empty pick is passed as nullopt, which stands for every clip. With two clips picked, a
    // copied set of just those two is passed.
    input.items = buildExportItems(workspace.matchRegister().events(),
                                   picked.empty() ? std::nullopt
                                                  : std::optional<std::set<TagEventPtr>>(picked),
                                   workspace.syncOffset(),
                                   workspace.matchTime(),
                                   finishedLength(video),
                                   name);
    input.recordedUpTo = recordedUpTo(workspace.videoSession());
    input.ffmpeg = locateFfmpeg();
    input.defaultFolder = defaultExportFolder(input.videoPath, QDateTime::currentDateTime());
    for (const ButtonDef &button : board.buttons) {
        if (button.kind != ButtonKind::category)
            input.labelButtons.emplace_back(button.id, displayName(button));
    }
    // Calling an empty std::function throws, so without a heading the report callback stays unset.
    if (m_reportHeading) {
        // The ffmpeg location is copied into the callback because the input itself is moved into
        // the dialog.
        input.writeReport
            = [this, &workspace, ffmpeg = input.ffmpeg](const QString &folder,
                                                        const std::vector<ExportItem> &items,
                                                        const std::vector<CutResult> &results,
                                                        const CutStop *stop) {
                  return writeMatchReport(folder,
                                          workspace.matchRegister(),
                                          m_reportHeading(),
                                          reportClips(items, results),
                                          {ffmpeg, stop});
              };
    }
    QPointer<WorkspacePage> page(&m_page);
    ExportDialog dialog(std::move(input), m_settings, m_patternStore, &m_page);
    dialog.exec();
    if (page)
        workspace.requestFocus();
}
