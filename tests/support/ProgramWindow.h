#pragma once

#include "app/ui/MainWindow.h"
#include "program/Program.h"
#include "support/TempAppFolder.h"
#include "workspace/Workspace.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

// The whole program in English on its own application folder, its window active and the last
// match reopened, as the analyst meets it after a start.
class ProgramWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.writeFile("settings.json", R"({"locale":"en"})");
        program = std::make_unique<Program>(folder.folder());
        program->show();
        program->window().windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&program->window()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !workspace().isReopening(); }, 5000));
    }
    void TearDown() override { program.reset(); }

    Workspace &workspace() { return program->workspace(); }

    TempAppFolder folder;
    std::unique_ptr<Program> program;
};
