#pragma once

#include "app/AppContext.h"

#include <memory>

class MainWindow;
class Updater;
class Workspace;
class WorkspacePage;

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

private:
    AppContext m_context;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<Workspace> m_workspace;
    WorkspacePage *m_taggingPage;
    std::unique_ptr<MainWindow> m_window;
};
