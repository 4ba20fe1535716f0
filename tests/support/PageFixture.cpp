/*
 * Builds the page from the bottom up, with the language chosen and the workspace's reopening
 * finished before the page exists.
 */
#include "support/PageFixture.h"

#include "app/Settings.h"

#include <QCoroTask>

void PageFixture::SetUp()
{
    context = std::make_unique<AppContext>(folder.folder());
    context->settings().chooseLocale(Language::en);
    workspace = std::make_unique<Workspace>(MatchStore(context->matchFilePath()));
    QCoro::waitFor(workspace->reopenLastMatch());
    page = std::make_unique<WorkspacePage>(*workspace, context->settings());
    page->resize(1400, 800);
    page->show();
}

void PageFixture::TearDown()
{
    // The page was built on the workspace, so it goes first.
    page.reset();
    workspace.reset();
}
