// Swaps a release in as the updater does, and kills itself with SIGKILL right after the step the
// test names; driven by ReleaseSwapTest. Usage: release_swap_helper <install> <plan.json> <step>
// The plan lists {"path","staged","exec"} objects; step 0 never kills, and then the helper prints
// how many steps the whole swap took.
#include "app/JsonText.h"
#include "update/ReleaseSwap.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString install = QString::fromLocal8Bit(argv[1]);
    QFile planFile(QString::fromLocal8Bit(argv[2]));
    if (!planFile.open(QIODevice::ReadOnly))
        return 2;
    const auto plan = parseJsonText(planFile.readAll().toStdString());
    if (!plan || !plan->is_array())
        return 2;
    std::vector<SwapFile> files;
    for (const Json &file : *plan)
        files.push_back({QString::fromStdString(file["path"].get<std::string>()),
                         QString::fromStdString(file["staged"].get<std::string>()),
                         file["exec"].get<bool>()});
    const int killAt = std::atoi(argv[3]);
    int steps = 0;
    const ReleaseSwap::StepHook afterStep = [&steps, killAt] {
        if (++steps == killAt)
            std::raise(SIGKILL);
    };
    if (ReleaseSwap::putInPlace(install, files, afterStep))
        return 3;
    ReleaseSwap::accept(install, afterStep);
    std::printf("%d\n", steps);
    return 0;
}
