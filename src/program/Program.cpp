#include "program/Program.h"

#include "app/ui/Icons.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Shell.h"
#include "app/ui/ToolkitTexts.h"
#include "capture/CaptureTexts.h"
#include "core/MatchStore.h"
#include "interchange/InterchangeTexts.h"
#include "library/LibraryTexts.h"
#include "library/MatchDesk.h"
#include "library/MatchLibrary.h"
#include "library/ui/InterchangeFiles.h"
#include "library/ui/MatchesMenu.h"
#include "library/ui/MatchesPage.h"
#include "library/ui/RelinkPrompts.h"
#include "library/ui/UnsavedClose.h"
#include "program/ClipCutting.h"
#include "program/ExportLauncher.h"
#include "program/RecordLauncher.h"
#include "program/ReelLauncher.h"
#include "techtest/TechTestTexts.h"
#include "techtest/ui/ClipExportTestPage.h"
#include "techtest/ui/PlaybackTestPage.h"
#include "techtest/ui/TwoCameraTestPage.h"
#include "update/LeftoverFiles.h"
#include "update/ReleaseSwap.h"
#include "update/Updater.h"
#include "update/ui/UpdateBanner.h"
#include "video/ReviewOptions.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WindowLifecycle.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr Tr kTaggingTitle{"Tagging", "Tagging"};
constexpr Tr kTaggingDescription{
    "Tag a whole match on the keyboard with no video at all.",
    "Tag satu pertandingan penuh lewat keyboard tanpa video sama sekali."};

int requestedPage()
{
    bool ok = false;
    const int page = qEnvironmentVariableIntValue("KAVRIN_PAGE", &ok);
    return ok ? page : ProgramPage::tagging;
}
} // namespace

Program::Program(AppFolder folder)
    : m_context(std::move(folder))
    , m_updater(std::make_unique<Updater>(
          Updater::builtInSettings(QCoreApplication::applicationDirPath(),
                                   m_context.folder().filePath(QStringLiteral("update.log")))))
    , m_workspace(std::make_unique<Workspace>(MatchStore(m_context.matchFilePath())))
    , m_library(std::make_unique<MatchLibrary>(m_context.matchesFolder(),
                                               MatchStore(m_context.matchFilePath())))
    , m_taggingPage(nullptr)
    , m_shell(nullptr)
{
    // Before the open match is read: a switch a crash cut short is settled first.
    m_library->settle(QDateTime::currentDateTime(), m_context.settings().locale());
    m_desk = std::make_unique<MatchDesk>(*m_library, *m_workspace, m_context.settings());
    // An update a crash cut short is finished or undone; then what a finished update renamed
    // aside and could not delete while it ran goes.
    ReleaseSwap::settleInterrupted(m_updater->settings().installFolder);
    removeLeftoverOldFiles(m_updater->settings().installFolder);
    m_updater->setStartCheck(Updater::startsAsVersion(QCoreApplication::applicationFilePath()));
    m_workspace->paneLayout().setStore(m_context.layoutStore());
    m_taggingPage = new WorkspacePage(*m_workspace, m_context.settings());
    m_taggingPage->setReviewOptions(ReviewOptions::fromJson(m_context.playbackStore().read()));
    new ExportLauncher(*m_taggingPage, m_context.settings(), m_context.exportStore(), [this] {
        return openMatchHeading(*m_desk, m_context.settings());
    });
    // "Export as" also writes the open match for other analysis tools and for spreadsheets.
    m_taggingPage->addRegisterSaveAction(
        {"register-save-xml", InterchangeTexts::saveXml, [this](QWidget *dialog) {
             saveEditListAs(*m_desk, m_context.settings(), m_desk->openInfo().id, dialog);
         }});
    m_taggingPage->addRegisterSaveAction(
        {"register-save-csv", InterchangeTexts::saveCsv, [this](QWidget *dialog) {
             saveCsvAs(*m_desk, m_context.settings(), m_desk->openInfo().id, dialog);
         }});
    Settings &settings = m_context.settings();
    auto *matchesPage = new MatchesPage(*m_desk, *m_workspace, settings);
    auto *shell = new Shell(
        settings,
        {{m_taggingPage, kTaggingTitle, kTaggingDescription, Icons::tagOutline(), false},
         {matchesPage,
          LibraryTexts::pageTitle,
          LibraryTexts::pageDescription,
          Icons::matches(),
          false},
         {new PlaybackTestPage(settings),
          TechTestTexts::playbackTitle,
          TechTestTexts::playbackDescription,
          Icons::testTube()},
         {new TwoCameraTestPage(settings),
          TechTestTexts::twoCameraTitle,
          TechTestTexts::twoCameraDescription,
          Icons::testTube()},
         {new ClipExportTestPage(settings),
          TechTestTexts::clipExportTitle,
          TechTestTexts::clipExportDescription,
          Icons::testTube()}},
        requestedPage());
    m_shell = shell;
    // Whichever way a match was opened, the analyst goes on tagging it.
    QObject::connect(m_desk.get(), &MatchDesk::chosen, shell, [shell] {
        shell->showPage(ProgramPage::tagging);
    });
    new MatchesMenu(m_taggingPage->addLeadingToolButton("matches-menu", Icons::matches()),
                    *m_desk,
                    settings,
                    [shell] { shell->showPage(ProgramPage::matches); });
    // Recordings go beside the match library unless the analyst picks another folder.
    const QPointer<RecordLauncher> recorder = new RecordLauncher(
        m_taggingPage->addVideoToolButton("record", Icons::record()),
        *m_taggingPage,
        settings,
        JsonStore(m_context.folder().filePath(QStringLiteral("recording.json"))),
        m_context.folder().filePath(QStringLiteral("recordings")));
    // A recording is its match's video: that match stays open until it is stopped.
    m_desk->setLeaveRefusal([recorder]() -> std::optional<Tr> {
        if (recorder && recorder->isBusy())
            return CaptureTexts::stopBeforeLeaving;
        return std::nullopt;
    });
    new ReelLauncher(m_taggingPage->addExportToolButton("reel-report", Icons::reel()),
                     *m_taggingPage,
                     *m_desk,
                     settings,
                     m_context.folder().filePath(QStringLiteral("playlists")));
    // The update bar stands above every page.
    auto *root = new QWidget;
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new UpdateBanner(*m_updater, settings, root));
    column->addWidget(shell, 1);
    m_window = std::make_unique<MainWindow>(root);
    m_desk->setRelinkPrompts(relinkPromptsOver(m_window.get(), settings));
    m_window->setCloseGuard(
        [this, &settings] { return mayCloseWithOpenMatch(m_window.get(), *m_desk, settings); });
    new ToolkitTexts(settings, m_window.get());
    wireWindowLifecycle(*m_window, *m_workspace);
}

Program::~Program()
{
    // The match is saved and the video's picture let go of while the window still exists; the
    // library's copy of the open match is brought up to date from it.
    m_desk->keepOpenMatch();
    m_workspace->close();
    m_window.reset();
    m_workspace.reset();
}

void Program::show()
{
    // A tagging session wants the whole screen.
    m_window->setGeometry(m_window->screen()->availableGeometry());
    m_window->showMaximized();
    m_taggingPage->setFocus();
    // A build made without an update server has nothing to ask.
    if (!m_updater->settings().baseAddress.isEmpty())
        m_updater->startSchedule();
}
