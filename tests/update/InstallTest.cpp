// Installing an update from the loopback server into a temporary install folder: the whole path
// to the restart, resuming, servers that ignore ranges or cut bodies short, files that do not
// verify, a swap that must roll back, and the running match.
#include "app/UpdaterHooks.h"
#include "update/UpdateFixture.h"

#include <QCoroTask>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Adds what the install tests share: an updater that has already checked, a view into the
// published objects and the staging folder, and a record of restarts.
class UpdateInstall : public UpdateFixture
{
protected:
    // Checks, then installs with the restart recorded instead of done.
    std::unique_ptr<Updater> checkedUpdater()
    {
        auto u = updater();
        // Each restart adds the number of hooks that had run by then. The list therefore shows
        // both how often a restart was asked for and whether the hooks came first.
        u->setRestart([this] { restarts << hooksRunBeforeRestart; });
        QCoro::waitFor(u->checkForUpdate());
        EXPECT_EQ(u->stage(), UpdateStage::available);
        return u;
    }
    // Looks a file up in the published manifest and returns where its packed object lies. Objects
    // are named by SHA-256, so two files with the same content share one. A path that is not in
    // the manifest gives an empty string.
    QString objectOf(const QString &path) const
    {
        const auto manifest = parseJsonText(readAll(treeFolder() + "/manifest.json").toStdString());
        for (const auto &file : (*manifest)["files"]) {
            if (QString::fromStdString(file["path"].get<std::string>()) == path)
                return treeFolder() + "/objects/"
                       + QString::fromStdString(file["sha256"].get<std::string>()) + ".bin";
        }
        return {};
    }
    // A path inside the updater's working folder, used to plant leftovers before an install and to
    // look for them afterwards.
    QString staged(const QString &name) const
    {
        return dir.filePath("install/.kavrin-update/" + name);
    }
    // One entry for each object request, in the order they came, and an empty one where no range
    // was asked for. Manifest and signature requests are left out, so the length is also the
    // number of downloads started.
    QList<QByteArray> objectRanges() const
    {
        QList<QByteArray> ranges;
        for (const auto &request : server.requests()) {
            if (request.path.contains("/objects/"))
                ranges << request.range;
        }
        return ranges;
    }
    // Five MiB that do not compress, so the packed object is about as large.
    static QByteArray bigProgram()
    {
        QByteArray bytes(5 * 1024 * 1024, '\0');
        // The fixed seed makes every call return the same bytes, so a test can publish the program
        // and later compare the installed file with a fresh call. The fill works in 32-bit words,
        // hence the length divided by four.
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        return bytes;
    }

    // One entry per restart, holding how many hooks had run before it.
    QList<int> restarts;
    int hooksRunBeforeRestart = 0;
};

// An install that succeeds at the first try: it replaces the program, leaves the unchanged file
// alone, clears up and then restarts.
TEST_F(UpdateInstall, TheWholePathFromCheckToRestart)
{
    writeAll(dir.filePath("install/bin/app"), "old program");
    publish("0.1.7");
    auto u = checkedUpdater();
    // The hook is registered outside the updater, so it has to be removed again or it would still
    // be there, pointing at this fixture, in later tests.
    const auto hook = UpdaterHooks::addBeforeRestart([this] { ++hooksRunBeforeRestart; });
    QCoro::waitFor(u->installUpdate());
    UpdaterHooks::removeBeforeRestart(hook);

    EXPECT_EQ(restarts, QList<int>({1})) << "once, after the hooks ran";
    EXPECT_EQ(readAll(dir.filePath("install/bin/app")), "new program");
    EXPECT_EQ(readAll(dir.filePath("install/readme.txt")), "same");
    // Neither the old program that was set aside nor the staging folder may outlive a successful
    // install.
    EXPECT_FALSE(QFile::exists(dir.filePath("install/bin/app.kavrin-old")));
    EXPECT_FALSE(QDir(dir.filePath("install/.kavrin-update")).exists());
    EXPECT_EQ(u->downloadedBytes(), u->totalBytes());
    // The first log line belongs to the check, so it is skipped.
    EXPECT_EQ(logLines().mid(1),
              QStringList({"install: swapping 1 files", "install: done, restarting into 0.1.7"}));
}

// Plants the first 3 MiB of a download as if an earlier run had been interrupted, and installs
// over it twice: with a server that honours ranges and with one that does not.
TEST_F(UpdateInstall, APartialObjectResumesWithARangeAndAServerThatIgnoresItStartsOver)
{
    writeAll(dir.filePath("release/bin/app"), bigProgram());
    publish("0.1.7");
    auto u = checkedUpdater();
    const QByteArray object = readAll(objectOf("bin/app"));
    const qint64 threeMiB = 3 * 1024 * 1024;
    // The staged version has to match the one on offer, otherwise the folder would be emptied and
    // there would be nothing to resume.
    writeAll(staged("version"), "0.1.7");
    writeAll(staged(QFileInfo(objectOf("bin/app")).fileName() + ".gz.part"), object.left(threeMiB));

    QCoro::waitFor(u->installUpdate());
    // 3 times 1024 times 1024 is 3,145,728. Bytes 0 to 3,145,727 are already there, so the request
    // starts at the next one.
    EXPECT_EQ(objectRanges(), QList<QByteArray>({"bytes=3145728-"}));
    EXPECT_EQ(readAll(dir.filePath("install/bin/app")), bigProgram());
    EXPECT_EQ(restarts.size(), 1);

    // Again from a fresh install folder, with a server that answers every range with it all.
    QDir(dir.filePath("install")).removeRecursively();
    // Put back as the release has it, so the program is again the only file to install.
    writeAll(dir.filePath("install/readme.txt"), "same");
    server.ignoreRange = true;
    auto again = checkedUpdater();
    writeAll(staged("version"), "0.1.7");
    writeAll(staged(QFileInfo(objectOf("bin/app")).fileName() + ".gz.part"), object.left(threeMiB));
    QCoro::waitFor(again->installUpdate());
    EXPECT_EQ(readAll(dir.filePath("install/bin/app")), bigProgram());
    // The 3 MiB on disk are counted at first, but this server sends everything from the beginning.
    // Unless they were taken off again, the count would end 3 MiB above the total.
    EXPECT_EQ(again->downloadedBytes(), again->totalBytes()) << "the 3 MiB were given back first";
}

TEST_F(UpdateInstall, ACutBodyIsResumedAndAStalledOneRetried)
{
    writeAll(dir.filePath("release/bin/app"), bigProgram());
    publish("0.1.7");
    // Limits the trouble to object downloads, so the check before them goes through undisturbed.
    server.pathPart = "/objects/";
    server.cutAfter = 1000;
    server.cutsLeft = 1;
    server.stallAfter = 2000;
    server.stallsLeft = 1;
    auto u = checkedUpdater();
    QCoro::waitFor(u->installUpdate());
    EXPECT_EQ(readAll(dir.filePath("install/bin/app")), bigProgram());
    // The stall comes first: 2,000 bytes, then silence until the attempt gives up; the next
    // attempt resumes there and is cut 1,000 bytes later; the third finishes.
    const QStringList lines = logLines();
    // The messages count what has arrived over all attempts: 2,000 bytes after the stall, then
    // 2,000 plus 1,000 after the cut. The total is taken from the plan, since the packed size is
    // not fixed here.
    const QString want = QString::number(u->totalBytes());
    EXPECT_TRUE(lines.contains("bin/app: attempt 1 failed: connection ended early (2000 of " + want
                               + " bytes)"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("bin/app: attempt 2 failed: connection ended early (3000 of " + want
                               + " bytes)"));
    // Each attempt asks only for what is still lacking. The first one has nothing yet and sends no
    // range.
    EXPECT_EQ(objectRanges(), QList<QByteArray>({"", "bytes=2000-", "bytes=3000-"}));
}

// Separates a server that says nothing at all from one that stops halfway, and follows what the
// user is told in the meantime.
TEST_F(UpdateInstall, AServerThatNeverAnswersIsToldApartAndReconnectingClearsOnceBytesFlow)
{
    writeAll(dir.filePath("release/bin/app"), bigProgram());
    publish("0.1.7");
    server.pathPart = "/objects/";
    server.silencesLeft = 1;
    server.stallAfter = 2000;
    server.stallsLeft = 1;
    auto u = checkedUpdater();
    // What the bar would show at each change: reconnecting, and how far the download is.
    std::vector<std::pair<bool, qint64>> shown;
    // Takes a reading at every change while the install runs, because the state in between can no
    // longer be seen once it has finished.
    QObject::connect(u.get(), &Updater::changed, [&] {
        shown.emplace_back(u->isReconnecting(), u->downloadedBytes());
    });
    QCoro::waitFor(u->installUpdate());
    EXPECT_EQ(readAll(dir.filePath("install/bin/app")), bigProgram());
    // No byte came at all, so the message differs from the "connection ended early" of a body that
    // breaks off.
    EXPECT_TRUE(logLines().contains("bin/app: attempt 1 failed: the server did not answer within "
                                    "0.3 s"))
        << logLines().join('\n').toStdString();
    // Attempt 1 gets no answer; attempt 2 brings 2,000 bytes, then stalls. Those bytes already
    // clear "reconnecting", before attempt 2 itself fails.
    const auto reconnecting
        = std::find_if(shown.begin(), shown.end(), [](const auto &s) { return s.first; });
    // Has to hold before the next search, which starts from this entry.
    ASSERT_NE(reconnecting, shown.end());
    const auto cleared
        = std::find_if(reconnecting, shown.end(), [](const auto &s) { return !s.first; });
    ASSERT_NE(cleared, shown.end());
    // Zero would mean the start of an attempt had cleared it before anything arrived. More than
    // 2,000 would mean it took the attempt after the stall.
    EXPECT_GT(cleared->second, 0);
    EXPECT_LE(cleared->second, 2000) << "cleared by the stalled attempt's first bytes";
}

// One bad download is forgiven and fetched again; the second one ends the install.
TEST_F(UpdateInstall, AFileThatDoesNotVerifyTwiceFailsAsCorrupt)
{
    publish("0.1.7");
    auto u = checkedUpdater();
    // Same length as the real object, one byte changed inside the packed data.
    QByteArray damaged = readAll(objectOf("bin/app"));
    // XOR with a value other than zero always changes the byte. The length stays the same, so the
    // download itself looks complete and the damage shows only on unpacking.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
    writeAll(objectOf("bin/app"), damaged);
    QCoro::waitFor(u->installUpdate());
    EXPECT_EQ(u->stage(), UpdateStage::failed);
    EXPECT_EQ(u->problem(), UpdateProblem::corrupt);
    // Both lines appear once for each of the two downloads, and no third one follows.
    EXPECT_EQ(logLines().filter("bin/app: did not verify, downloading it again").size(), 2);
    EXPECT_EQ(logLines().filter("bin/app: unpack failed: ").size(), 2);
    EXPECT_EQ(logLines().last(),
              "install failed (corrupt): a downloaded file did not verify (bin/app)");
    EXPECT_FALSE(u->isBusy());
    // The install stopped before the restart, so the running program carries on.
    EXPECT_TRUE(restarts.isEmpty());
}

// Makes the swap fail on one file and checks that the other is left with its old content.
TEST_F(UpdateInstall, ASwapThatCannotFinishPutsEveryFileBack)
{
    writeAll(dir.filePath("release/a.txt"), "new a");
    writeAll(dir.filePath("release/b/c.txt"), "new c");
    writeAll(dir.filePath("install/a.txt"), "old a");
    // The release needs a folder of this name to hold c.txt. A plain file is in the way, so the
    // new file cannot be put in place.
    writeAll(dir.filePath("install/b"), "a file where a folder must go");
    publish("0.1.7");
    auto u = checkedUpdater();
    QCoro::waitFor(u->installUpdate());
    EXPECT_EQ(u->stage(), UpdateStage::failed);
    EXPECT_EQ(u->problem(), UpdateProblem::install);
    EXPECT_EQ(readAll(dir.filePath("install/a.txt")), "old a") << "rolled back";
    EXPECT_FALSE(QFile::exists(dir.filePath("install/a.txt.kavrin-old")));
    EXPECT_TRUE(logLines().last().startsWith("install failed (install): could not install the "
                                             "update: "));
    EXPECT_TRUE(QDir(dir.filePath("install/.kavrin-update")).exists()) << "kept for Try again";
}

// The release's program is a script that says which version it is, as "kavrin --version" does.
class UpdateStartCheck : public UpdateInstall
{
protected:
    // Publishes a release with the given script as its program. The two licence files have the
    // same text on purpose, so that they share one object and both still have to be installed.
    void publishProgram(const QByteArray &script)
    {
        const QString program = dir.filePath("release/bin/app");
        writeAll(program, script);
        // The permission is set before publishing, because the release is made from this folder as
        // it stands at that moment.
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        writeAll(dir.filePath("release/licence/one.txt"), "the same licence text");
        writeAll(dir.filePath("release/licence/two.txt"), "the same licence text");
        publish("0.1.7");
    }
    std::unique_ptr<Updater> installing()
    {
        auto u = checkedUpdater();
        // The start check is set after the update check and before the install. It points at the
        // program in the install folder, so it is the new one, already swapped in, that is tried.
        u->setStartCheck(Updater::startsAsVersion(dir.filePath("install/bin/app")));
        QCoro::waitFor(u->installUpdate());
        return u;
    }
};

TEST_F(UpdateStartCheck, AnExecutableProgramAndTwoIdenticalFilesInstallAndTheProgramStarts)
{
    writeAll(dir.filePath("install/bin/app"), "old program");
    publishProgram("#!/bin/sh\necho 'Kavrin 0.1.7'\n");
    const auto u = installing();
    // The stage stays at installing because the restart is only recorded here and this process
    // lives on.
    EXPECT_EQ(u->stage(), UpdateStage::installing) << logLines().join('\n').toStdString();
    EXPECT_EQ(restarts.size(), 1);
    const QString program = dir.filePath("install/bin/app");
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    QProcess started;
    // Started directly and not through a shell, so it runs only if the install kept the permission
    // to execute.
    started.start(program, {"--version"});
    ASSERT_TRUE(started.waitForFinished(10'000));
    EXPECT_EQ(started.readAllStandardOutput().trimmed(), "Kavrin 0.1.7");
    EXPECT_EQ(readAll(dir.filePath("install/licence/one.txt")), "the same licence text");
    EXPECT_EQ(readAll(dir.filePath("install/licence/two.txt")), "the same licence text");
    // The swap's own record must be gone once the swap is complete.
    EXPECT_FALSE(QFile::exists(dir.filePath("install/.kavrin-swap.json")));
}

// The swap itself succeeds here and the start check fails after it, so files already replaced have
// to be put back.
TEST_F(UpdateStartCheck, ANewProgramThatCannotStartIsRolledBackByteForByte)
{
    writeAll(dir.filePath("install/bin/app"), "old program");
    writeAll(dir.filePath("install/licence/one.txt"), "old licence");
    const QByteArray oldProgram = readAll(dir.filePath("install/bin/app"));
    // The script ends at once with code 1, which is the code the log line has to name.
    publishProgram("#!/bin/sh\nexit 1\n");
    const auto u = installing();
    EXPECT_EQ(u->stage(), UpdateStage::failed);
    EXPECT_EQ(u->problem(), UpdateProblem::install);
    EXPECT_TRUE(restarts.isEmpty());
    EXPECT_EQ(logLines().last(),
              "install failed (install): the new version does not start (it ended with code 1); "
              "the old one was put back");
    EXPECT_EQ(readAll(dir.filePath("install/bin/app")), oldProgram);
    EXPECT_EQ(readAll(dir.filePath("install/licence/one.txt")), "old licence");
    // This file did not exist before the update, so undoing the swap means deleting it, not
    // restoring it.
    EXPECT_FALSE(QFile::exists(dir.filePath("install/licence/two.txt")));
    // Hidden files are listed too, so a copy set aside under a dotted name would show up as well.
    EXPECT_EQ(QDir(dir.filePath("install/bin")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"app"})
        << "nothing kept aside is left";
}

TEST_F(UpdateInstall, AStagingFolderOfAnotherVersionIsEmptied)
{
    publish("0.1.7");
    // The staging folder claims version 0.1.5 while 0.1.7 is on offer, so what lies in it cannot
    // be used.
    writeAll(staged("version"), "0.1.5");
    writeAll(staged("leftover.bin"), "from another version");
    auto u = checkedUpdater();
    // Replaces the recording restart with one that does nothing, as this test looks only at the
    // files.
    u->setRestart([] {});
    QCoro::waitFor(u->installUpdate());
    EXPECT_FALSE(QFile::exists(staged("leftover.bin")));
    EXPECT_EQ(readAll(dir.filePath("install/bin/app")), "new program");
}

// Asks for the install during a match, then puts the update off and checks again.
TEST_F(UpdateInstall, UpdateNowWaitsForTheMatchToStopAndLaterStays)
{
    publish("0.1.7");
    auto u = checkedUpdater();
    const auto running = UpdaterHooks::addRunningQuery([] { return true; });
    // With a match running the call finishes without installing: it only notes that it is waiting,
    // and the update stays available.
    QCoro::waitFor(u->installUpdate());
    UpdaterHooks::removeRunningQuery(running);
    EXPECT_TRUE(u->isWaitingForPause());
    EXPECT_EQ(objectRanges().size(), 0) << "nothing downloaded";
    EXPECT_EQ(u->stage(), UpdateStage::available);

    // The later check finds the same version again, and the user's choice has to outlast it.
    u->dismiss();
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_TRUE(u->isDismissed());
}

} // namespace
