#pragma once

#include "app/JsonStore.h"
#include "app/TaskDeclaration.h"
#include "reel/MatchReport.h"

#include <QObject>

#include <functional>

class Settings;
class WorkspacePage;

// "Export clips" (the toolbar, Ctrl+M and the clip list's picked bar): opens the dialog over the
// picked clips, else every clip, remembering the file-name pattern in `patternStore`. With a
// `reportHeading` the dialog offers the clips' report page, headed by it.
class ExportLauncher : public QObject
{
    Q_OBJECT
public:
    ExportLauncher(WorkspacePage &page,
                   Settings &settings,
                   JsonStore patternStore,
                   std::function<ReportHeading()> reportHeading = {});

    QCoro::Task<void> open();

private:
    WorkspacePage &m_page;
    Settings &m_settings;
    JsonStore m_patternStore;
    std::function<ReportHeading()> m_reportHeading;
};
