#pragma once

#include "app/AppContext.h"
#include "core/MatchRegister.h"
#include "support/TempAppFolder.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

// The tagging page around a reopened workspace in a fresh application folder, shown at 1400 x 800
// in English. Which widget holds the keyboard is left to the test and the program.
class PageFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template<class T = QWidget>
    T *find(const char *name) const
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }
    QString noticeText() const { return find<QLabel>("notice-bar")->text(); }
    std::size_t eventCount() const { return workspace->matchRegister().events().size(); }
    TagEventPtr event(int i) const { return workspace->matchRegister().events().at(i); }

    TempAppFolder folder;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<WorkspacePage> page;
};
