#pragma once

#include "support/TempAppFolder.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

// A workspace in a fresh application folder, on a clock the test moves by hand, reopened and
// ready to tag.
class WorkspaceFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the workspace (it saves) and opens a new one on the same folder.
    void reopen();

    // Starts the stopwatch at the current time and lets it run for the given duration.
    void runClockFor(Micros duration);
    // Sets the stopped or running clock so that match time reads t.
    void clockAt(Micros t);
    void advance(Micros duration) { m_now += duration; }

    // Presses at the given match time (the clock is moved there first).
    void pressAt(const char *buttonId, Micros t);

    TagEventPtr event(int index) const { return workspace->matchRegister().events().at(index); }
    std::size_t eventCount() const { return workspace->matchRegister().events().size(); }
    QString notice(Language language = Language::en) const
    {
        return workspace->notices().text(language);
    }

    // Opens a workspace on the folder as it is and waits for its reopen.
    void open();

    TempAppFolder appFolder;
    std::unique_ptr<Workspace> workspace;

private:
    Micros m_now{1'000'000'000};
};

inline Micros seconds(double s)
{
    return Micros{static_cast<std::int64_t>(s * 1'000'000 + (s >= 0 ? 0.5 : -0.5))};
}
inline Micros minSec(int minutes, double s)
{
    return seconds(minutes * 60 + s);
}
