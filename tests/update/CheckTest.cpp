// Checking for an update against a real HTTP server on loopback, with trees made by the release
// tool: what is offered, what is refused and logged, and how failing answers are retried.
#include "update/UpdateFixture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using UpdateCheck = UpdateFixture;

// Covers a plain successful check: the plan, the log line, and the two requests it takes.
TEST_F(UpdateCheck, ANewerSignedVersionIsAvailableWithThePlanOfWhatDiffers)
{
    publish("0.1.7");
    auto u = updater();
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_EQ(u->stage(), UpdateStage::available);
    // The plan lists only files that differ from the installed ones, so its single entry also
    // accounts for the whole byte total.
    ASSERT_EQ(u->plan().size(), 1u);
    EXPECT_EQ(u->plan()[0].path, "bin/app");
    EXPECT_EQ(u->totalBytes(), u->plan()[0].packed);
    EXPECT_EQ(
        logLines(),
        QStringList({QStringLiteral("check: 0.1.7 available, 1 files, %1 bytes, writable=true")
                         .arg(u->totalBytes())}));
    // A check asks for the manifest and its signature and nothing else; the files themselves wait
    // for the install.
    ASSERT_EQ(server.requests().size(), 2);
    const auto &manifest = server.requests()[0];
    const auto &signature = server.requests()[1];
    EXPECT_TRUE(manifest.path.startsWith("/downloads/kavrin/updates/linux/manifest.json?t="));
    // The part after the equals sign is the time stamp. It has to match, so that both requests
    // belong to the same check.
    EXPECT_EQ(manifest.path.split('=').last(), signature.path.split('=').last())
        << "one time stamp for both";
    EXPECT_EQ(manifest.userAgent, "KavrinDesktop/0.1.6");
    // Finding out whether the folder can be written to must leave no file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("install/.kavrin-write-test")));
}

// Two answers that offer nothing: an equal version first, then a newer one for another platform.
TEST_F(UpdateCheck, TheSameVersionOrAnotherPlatformIsUpToDate)
{
    publish("0.1.6");
    auto u = updater();
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_EQ(u->stage(), UpdateStage::upToDate);
    EXPECT_EQ(logLines().last(), "check: up to date (0.1.6, server 0.1.6)");

    // A manifest for another platform, signed and newer, served where ours is expected.
    publish("0.2.0", "windows");
    // Renaming a folder fails when the target exists, so our own tree is removed before the other
    // one takes its place.
    QDir(treeFolder()).removeRecursively();
    QDir().rename(treeFolder("windows"), treeFolder());
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_EQ(u->stage(), UpdateStage::upToDate);
    // 0.2.0 is newer than 0.1.6, so here it is the platform that keeps it from being offered.
    // Neither answer counts as a failure, and no retry is planned.
    EXPECT_EQ(logLines().last(), "check: up to date (0.1.6, server 0.2.0)");
    EXPECT_FALSE(u->isRetryPending());
}

TEST_F(UpdateCheck, ARefusedManifestIsLoggedAndNothingIsFetched)
{
    publish("0.1.7");
    QByteArray manifest = readAll(treeFolder() + "/manifest.json");
    // The manifest is changed after it was signed. The signature still belongs to the old bytes,
    // so the two no longer match.
    manifest.replace("0.1.7", "0.1.8");
    writeAll(treeFolder() + "/manifest.json", manifest);
    auto u = updater();
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_EQ(u->stage(), UpdateStage::upToDate) << "the user sees nothing";
    EXPECT_EQ(logLines().last(), "check failed: update signature does not match");
    EXPECT_TRUE(u->isRetryPending()) << "again in 15 minutes";
    EXPECT_EQ(objectRequests(), 0);
    // A manifest that was refused must not be kept as if it were valid.
    EXPECT_FALSE(u->manifest());
}

TEST_F(UpdateCheck, FailingAnswersAreRetriedThreeTimes)
{
    publish("0.1.7");
    // Two failures leave the third attempt to succeed. The log then holds three lines: the two
    // failures and the result of the check.
    server.failuresLeft = 2;
    server.pathPart = "manifest.json";
    auto u = updater();
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_EQ(u->stage(), UpdateStage::available);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "manifest: attempt 1 failed: HTTP 500");
    EXPECT_EQ(lines[1], "manifest: attempt 2 failed: HTTP 500");
    EXPECT_FALSE(u->isReconnecting());

    // Three failures use up every attempt for the signature, so this time the whole check fails.
    server.failuresLeft = 3;
    server.pathPart = "manifest.sig";
    QCoro::waitFor(u->checkForUpdate());
    // Skips the three lines left by the first check.
    EXPECT_EQ(logLines().mid(3),
              QStringList({"signature: attempt 1 failed: HTTP 500",
                           "signature: attempt 2 failed: HTTP 500",
                           "signature: attempt 3 failed: HTTP 500",
                           "check failed: HTTP 500"}));
    // The first check had found an update, and the failed second one takes that offer back.
    EXPECT_EQ(u->stage(), UpdateStage::upToDate);
}

TEST_F(UpdateCheck, AnOversizedListAndAnUnwritableFolder)
{
    publish("0.1.7");
    // The update is still found; the folder, which does not exist, is only reported as not
    // writable.
    auto unwritable = updater(dir.filePath("no-such-install-folder"));
    QCoro::waitFor(unwritable->checkForUpdate());
    EXPECT_FALSE(unwritable->isWritable());
    EXPECT_TRUE(logLines().last().endsWith("writable=false"));

    // Five MiB are 5,242,880 bytes, above the limit of 4,194,304. The log names the size and not
    // the signature, so the answer is refused before its content matters.
    writeAll(treeFolder() + "/manifest.json", QByteArray(5 * 1024 * 1024, ' '));
    auto u = updater();
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_EQ(logLines().last(), "check failed: answer larger than 4194304 bytes");
}

} // namespace
