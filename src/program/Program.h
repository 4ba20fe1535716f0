#pragma once

#include "app/AppContext.h"

#include <memory>

class MainWindow;
class MatchDesk;
class MatchLibrary;
class Shell;
class Updater;
class Workspace;
class WorkspacePage;

// The rail's pages, in the order the shell shows them; KAVRIN_PAGE takes these numbers.
namespace ProgramPage {
enum : int { tagging, matches, playbackTest, twoCameraTest, clipExportTest };
} // namespace ProgramPage

// The whole program in one object: the application folder's context, the workspace and the window
// with its pages, wired together. The executable and the benchmarks that measure the running
// program build exactly this.
class Program
{
public:
    explicit Program(AppFolder folder);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Shows the window on the whole screen with the keyboard on the tagging page.
    void show();

    AppContext &context() { return m_context; }
    Workspace &workspace() { return *m_workspace; }
    MainWindow &window() { return *m_window; }
    WorkspacePage &taggingPage() { return *m_taggingPage; }
    Updater &updater() { return *m_updater; }
    MatchDesk &matchDesk() { return *m_desk; }
    Shell &shell() { return *m_shell; }

private:
    AppContext m_context;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<MatchLibrary> m_library;
    std::unique_ptr<MatchDesk> m_desk;
    WorkspacePage *m_taggingPage;
    Shell *m_shell;
    std::unique_ptr<MainWindow> m_window;
};
