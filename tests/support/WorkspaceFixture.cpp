/*
 * Drives a workspace whose time comes from a counter in the fixture, so no test waits for real
 * time to pass. The helpers move that counter and start or stop the workspace's stopwatch around
 * it.
 */
#include "support/WorkspaceFixture.h"

#include <QCoroTask>

void WorkspaceFixture::SetUp()
{
    open();
}

void WorkspaceFixture::TearDown()
{
    workspace.reset();
}

void WorkspaceFixture::open()
{
    // Captures the fixture, not a value, so each call sees what advance() has added since.
    workspace = std::make_unique<Workspace>(MatchStore(appFolder.filePath("match.json")),
                                            [this] { return m_now; });
    QCoro::waitFor(workspace->reopenLastMatch());
}

void WorkspaceFixture::reopen()
{
    workspace->close();
    workspace.reset();
    open();
}

void WorkspaceFixture::runClockFor(Micros duration)
{
    if (!workspace->isRunning())
        workspace->toggleClock();
    advance(duration);
}

// A stopped clock at 10 s asked for 25 s is started, advanced by 15 s and stopped again, so it
// ends in the state it was found in.
void WorkspaceFixture::clockAt(Micros t)
{
    const Micros now = workspace->matchTime();
    ASSERT_LE(now, t) << "the test clock only moves forward";
    if (!workspace->isRunning()) {
        workspace->toggleClock();
        advance(t - now);
        workspace->toggleClock();
    } else {
        advance(t - now);
    }
}

void WorkspaceFixture::pressAt(const char *buttonId, Micros t)
{
    clockAt(t);
    workspace->pressButton(QString::fromLatin1(buttonId));
}
