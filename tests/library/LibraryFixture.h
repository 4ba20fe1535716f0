#pragma once

#include "app/AppContext.h"
#include "library/MatchDesk.h"
#include "library/MatchLibrary.h"
#include "support/TempAppFolder.h"
#include "workspace/Workspace.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The program's library and workspace in a fresh application folder, started as the program
// starts them: the library settles before the open match is reopened.
class LibraryFixture : public testing::Test
{
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    void start();
    // What a clean close does: the open match goes into its file, the workspace saves and closes.
    void stop();
    void restart()
    {
        stop();
        start();
    }

    void press(const char *buttonId, int times = 1);
    std::size_t tagCount() const { return workspace->matchRegister().events().size(); }
    QString notice() const { return workspace->notices().text(Language::en); }
    // The listed row of that name.
    std::optional<LibraryRow> row(const QString &name);
    // Waits for a task of the desk.
    bool run(QCoro::Task<bool> task);
    QString matchesPath(const QString &name) const
    {
        return appFolder.filePath(QStringLiteral("matches/") + name);
    }

    TempAppFolder appFolder;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MatchLibrary> library;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<MatchDesk> desk;
};

// A match on the default board with `tags` closed clips of one tag; each press lands a second
// after the last.
std::string matchText(int tags, const char *tag = "SHOT", const QString &videoPath = {});
// The tags of the clips a match file holds, in order.
std::vector<QString> tagsInFile(const QString &path);
