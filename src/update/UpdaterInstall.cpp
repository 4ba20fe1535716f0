// Installing an offered update: the staging folder, resumable verified downloads, the swap with
// its rollback, and the restart.
#include "update/Updater.h"

#include "app/UpdaterHooks.h"
#include "update/Gzip.h"
#include "update/HttpFetch.h"
#include "update/ObjectFetch.h"
#include "update/ReleaseSwap.h"
#include "update/UpdatePlan.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

namespace {

// Nine attempts have eight waits between them, so the built-in back-off list is used exactly once:
// 2, 4, 8, 15, 30, 30, 60 and 60 s, 209 s in all.
constexpr int kObjectAttempts = 9;
// Limits progress notices to about ten a second, however small the pieces that arrive.
constexpr std::chrono::milliseconds kProgressEvery{100};

QString problemName(UpdateProblem problem)
{
    switch (problem) {
    case UpdateProblem::network:
        return QStringLiteral("network");
    case UpdateProblem::corrupt:
        return QStringLiteral("corrupt");
    case UpdateProblem::install:
        return QStringLiteral("install");
    }
    return {};
}

// Tells two failures apart: unpackError is set when the object could not be unpacked, while no
// error with verified false means that the content has the wrong size or digest.
struct Unpacked
{
    std::optional<QString> unpackError;
    bool verified = false;
};

// Unpacks and checks one staged object off the user-interface thread.
Unpacked unpackAndCheck(const QString &packed, const QString &unpacked, const UpdateFile &file)
{
    if (auto error = Gzip::unpackFile(packed, unpacked, file.size))
        return {std::move(error), false};
    // The manifest's size and digest describe the unpacked content, so the check is made on the
    // unpacked file and not on the packed one.
    return {std::nullopt, holdsFile(unpacked, file)};
}

} // namespace

void Updater::dismiss()
{
    m_dismissed = true;
    emit changed();
}

QString Updater::stagingPath(const QString &name) const
{
    return QDir(m_settings.installFolder).filePath(QStringLiteral(".kavrin-update/") + name);
}

// Keeps staged files only when the version noted beside them is the offered one, so an interrupted
// download can be taken up again. Files staged for another version, or without a readable note,
// are deleted.
void Updater::prepareStaging()
{
    QDir staging(stagingPath({}));
    QFile versionFile(stagingPath(QStringLiteral("version")));
    const bool same = versionFile.open(QIODevice::ReadOnly)
                      && QString::fromUtf8(versionFile.readAll()).trimmed() == m_manifest->version;
    // Closed before the folder is removed, because Windows does not delete a file that is open,
    // and because the same object is opened again for writing below.
    versionFile.close();
    if (!same)
        staging.removeRecursively();
    QDir().mkpath(staging.path());
    if (!versionFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UpdateFailure{UpdateProblem::network, versionFile.errorString()};
    versionFile.write(m_manifest->version.toUtf8());
}

// Takes a negative amount too: fetchAndVerify() uses one to take back the bytes of a discarded
// object.
void Updater::addProgress(qint64 bytes)
{
    m_downloaded += bytes;
    // Bytes flow again: the connection is back, whatever the attempt that brought them.
    if (bytes > 0 && m_reconnecting) {
        m_reconnecting = false;
        emit changed();
    }
    const auto now = std::chrono::steady_clock::now();
    // The bytes are counted even when the notice is skipped: a piece arriving 40 ms after the last
    // notice shows up with the next one. The steady clock keeps this right when the system time is
    // changed.
    if (now - m_lastProgressNotice >= kProgressEvery) {
        m_lastProgressNotice = now;
        emit changed();
    }
}

void Updater::fail(const UpdateFailure &failure)
{
    // Set before setStage(), whose changed() signal makes listeners read the problem.
    m_problem = failure.problem;
    m_log.append(
        QStringLiteral("install failed (%1): %2").arg(problemName(failure.problem), failure.cause));
    setStage(UpdateStage::failed);
}

// An empty result means the file is staged and verified, or that the updater is gone; callers must
// test their own QPointer before they take it as success.
QCoro::Task<std::optional<UpdateFailure>> Updater::fetchAndVerify(UpdateFile file)
{
    QPointer<Updater> self(this);
    // Staged files are named by digest, which lets download(), this method and swapIn() find the
    // same file without sharing a list.
    const QString unpacked = stagingPath(file.sha256 + QStringLiteral(".bin"));
    const QString packed = unpacked + QStringLiteral(".gz.part");
    // A staged file from an earlier try is hashed off the user-interface thread, as every other.
    QFuture<bool> staged
        = QtConcurrent::run([unpacked, file] { return holdsFile(unpacked, file); });
    const bool alreadyStaged = co_await staged;
    if (!self || alreadyStaged)
        co_return std::nullopt;
    // A file that arrives but does not verify is fetched from scratch once more. Network failures
    // do not use up a round; they are retried inside it and then end the method.
    for (int round = 0; round < 2; ++round) {
        const ObjectFetch fetch{
            QUrl(root() + QStringLiteral("/objects/") + file.sha256 + QStringLiteral(".bin")),
            HttpFetch::userAgent(m_settings.currentVersion),
            packed,
            file.packed,
            m_settings.silence,
            [this](qint64 bytes) { addProgress(bytes); },
            m_settings.answerWithin};
        // The lambda holds a reference to fetch, which lives in this suspended frame until the
        // retries are over.
        const Result<bool> fetched = co_await withRetries(
            file.path, [&fetch] { return fetch.run(); }, kObjectAttempts);
        if (!self)
            co_return std::nullopt;
        if (!fetched)
            co_return UpdateFailure{UpdateProblem::network, fetched.error()};
        QFuture<Unpacked> checking = QtConcurrent::run(
            [packed, unpacked, file] { return unpackAndCheck(packed, unpacked, file); });
        const Unpacked result = co_await checking;
        if (!self)
            co_return std::nullopt;
        if (result.verified) {
            // Only the packed copy goes. The unpacked one stays staged for swapIn(), or for a
            // later try if another file fails.
            QFile::remove(packed);
            co_return std::nullopt;
        }
        if (result.unpackError)
            m_log.append(
                QStringLiteral("%1: unpack failed: %2").arg(file.path, *result.unpackError));
        m_log.append(QStringLiteral("%1: did not verify, downloading it again").arg(file.path));
        // The size must be read before the file is removed, or nothing would be taken off the
        // progress.
        addProgress(-QFileInfo(packed).size());
        QFile::remove(packed);
        QFile::remove(unpacked);
    }
    co_return UpdateFailure{UpdateProblem::corrupt,
                            QStringLiteral("a downloaded file did not verify (%1)").arg(file.path)};
}

QCoro::Task<std::optional<UpdateFailure>> Updater::download()
{
    QPointer<Updater> self(this);
    try {
        prepareStaging();
    } catch (const UpdateFailure &failure) {
        co_return failure;
    }
    m_downloaded = 0;
    // Progress starts from what is already staged: with a packed size of 400 bytes and a part file
    // of 150, it starts at 150. Only sizes are looked at here; the hashing is left to
    // fetchAndVerify().
    for (const UpdateFile &file : m_plan) {
        const QString unpacked = stagingPath(file.sha256 + QStringLiteral(".bin"));
        const QFileInfo part(unpacked + QStringLiteral(".gz.part"));
        if (QFileInfo(unpacked).isFile() && QFileInfo(unpacked).size() == file.size)
            m_downloaded += file.packed;
        else if (part.isFile() && part.size() <= file.packed)
            m_downloaded += part.size();
    }
    setStage(UpdateStage::downloading);
    // Files are fetched one after another, and the first failure ends the download. Those verified
    // before it stay staged, so the next try skips them.
    for (const UpdateFile &file : m_plan) {
        const std::optional<UpdateFailure> failure = co_await fetchAndVerify(file);
        if (!self || failure)
            co_return failure;
    }
    co_return std::nullopt;
}

// Expects every planned file to be staged and verified, which download() has ensured by the time
// installUpdate() calls this.
std::optional<QString> Updater::swapIn()
{
    std::vector<SwapFile> files;
    for (const UpdateFile &file : m_plan)
        files.push_back({file.path, stagingPath(file.sha256 + QStringLiteral(".bin")), file.exec});
    if (const auto error = ReleaseSwap::putInPlace(m_settings.installFolder, files))
        return QStringLiteral("could not install the update: %1").arg(*error);
    return std::nullopt;
}

QCoro::Task<void> Updater::installUpdate()
{
    if (!m_manifest || !m_writable || m_busy)
        co_return;
    if (UpdaterHooks::anyMatchRunning()) {
        // The call ends here instead of waiting for the match; the flag tells the notice why
        // nothing started, and the next accepted call clears it.
        m_waitingForPause = true;
        emit changed();
        co_return;
    }
    QPointer<Updater> self(this);
    // No wait lies between the test above and this line, so two quick clicks cannot both pass.
    // While it is set, checkForUpdate() turns away new checks.
    m_busy = true;
    m_waitingForPause = false;
    m_problem.reset();
    const std::optional<UpdateFailure> failure = co_await download();
    if (!self)
        co_return;
    if (failure) {
        fail(*failure);
    } else {
        setStage(UpdateStage::installing);
        m_log.append(QStringLiteral("install: swapping %1 files").arg(m_plan.size()));
        if (const auto error = swapIn()) {
            fail({UpdateProblem::install, *error});
        } else if (const auto refusal
                   = m_startCheck ? m_startCheck(m_manifest->version) : std::optional<QString>()) {
            // The new program would not start: the old one stays, every file as it was.
            ReleaseSwap::undo(m_settings.installFolder);
            fail({UpdateProblem::install,
                  QStringLiteral("the new version does not start (%1); the old one was put back")
                      .arg(*refusal)});
        } else {
            // Reached only after the swap worked and the start check, if one is set, found no
            // objection; the branch above undoes the swap instead.
            ReleaseSwap::accept(m_settings.installFolder);
            QDir(stagingPath({})).removeRecursively();
            UpdaterHooks::runBeforeRestart();
            m_log.append(
                QStringLiteral("install: done, restarting into %1").arg(m_manifest->version));
            // The default restart only asks the event loop to end, so the lines below still run.
            m_restart();
        }
    }
    // Success and failure both pass here, and clearing the flag is what lets a retry through after
    // a failure.
    m_busy = false;
    m_reconnecting = false;
    emit changed();
}
