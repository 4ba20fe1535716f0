#pragma once

#include <functional>

// Where the tagging side and the updater meet without knowing each other: the updater asks
// whether a match is running before it installs, and runs the registered actions (saving the
// match) before it restarts the program. Process-wide, used on the user-interface thread only.
class UpdaterHooks
{
public:
    using Token = int;

    static Token addRunningQuery(std::function<bool()> query);
    static void removeRunningQuery(Token token);
    static bool anyMatchRunning();

    // The argument the program is restarted with after an update: the copy that restarts it is
    // still closing and holds the application folder, so the new one waits for it.
    static constexpr const char *kRestartedArgument = "--restarted";

    static Token addBeforeRestart(std::function<void()> action);
    static void removeBeforeRestart(Token token);
    static void runBeforeRestart();
};
