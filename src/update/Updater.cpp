/*
 * Looks for a newer signed release and works out which files the install folder lacks. The
 * schedule or the retry timer starts checkForUpdate(), which runs tryCheck(): fetch manifest and
 * signature with retries, verify them, plan on a worker thread, then store the result and announce
 * it through changed(). Coroutines that touch members after a wait hold a QPointer and test it
 * first, since the updater may be destroyed meanwhile. The stored manifest and plan are what
 * installUpdate() works from.
 */
#include "update/Updater.h"

#include "app/Platform.h"
#include "app/StartDetached.h"
#include "app/UpdaterHooks.h"
#include "update/HttpFetch.h"
#include "update/SignedManifest.h"
#include "update/UpdatePlan.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QtConcurrent>

#ifndef KAVRIN_UPDATE_PUBLIC_KEY
#define KAVRIN_UPDATE_PUBLIC_KEY ""
#endif
#ifndef KAVRIN_UPDATE_BASE_ADDRESS
#define KAVRIN_UPDATE_BASE_ADDRESS ""
#endif
#ifndef KAVRIN_PRODUCT_PAGE
#define KAVRIN_PRODUCT_PAGE ""
#endif

using namespace std::chrono_literals;

UpdaterSettings Updater::builtInSettings(const QString &installFolder, const QString &logPath)
{
    // The values are matched to the fields of UpdaterSettings by position, so their order must
    // follow the struct. The eight-step list is the back-off; the 30 s after it is the silence
    // limit and the 15 s the answer limit.
    return {QStringLiteral("0.1.6"),
            QByteArrayLiteral(KAVRIN_UPDATE_PUBLIC_KEY),
            QStringLiteral(KAVRIN_UPDATE_BASE_ADDRESS),
            Platform::updatePlatform(),
            installFolder,
            logPath,
            {2s, 4s, 8s, 15s, 30s, 30s, 60s, 60s},
            30s,
            15s,
            QStringLiteral(KAVRIN_PRODUCT_PAGE)};
}

Updater::Updater(UpdaterSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_log(m_settings.logPath)
{
    // root() adds its own leading slash, so every trailing one goes: a base ending in "//" loses
    // both.
    while (m_settings.baseAddress.endsWith(QLatin1Char('/')))
        m_settings.baseAddress.chop(1);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { startDetached(checkForUpdate()); });
    m_restart = [] {
        // Told that it is a restart: this copy still holds the folder while it closes.
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                {QString::fromLatin1(UpdaterHooks::kRestartedArgument)});
        QCoreApplication::exit(0);
    };
    // The timer repeats. Its first tick comes after kFirstCheck, and that tick stretches the
    // interval to kEvery, so one timer serves both the early check and the regular ones.
    connect(&m_schedule, &QTimer::timeout, this, [this] {
        m_schedule.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(kEvery));
        startDetached(checkForUpdate());
    });
}

// startsAsVersion() compares the new program's whole trimmed output with this line, so a release
// that prints another wording is refused by installed copies using that check.
QString Updater::versionLine(const QString &version)
{
    return QStringLiteral("Kavrin ") + version;
}

// The returned check blocks its calling thread: up to 15 s for the start and up to 15 s more for
// the answer.
Updater::StartCheck Updater::startsAsVersion(QString program)
{
    return [program = std::move(program)](const QString &version) -> std::optional<QString> {
        constexpr int kPatienceMs = 15'000;
        QProcess process;
        process.start(program, {QStringLiteral("--version")});
        if (!process.waitForStarted(kPatienceMs))
            return QStringLiteral("it could not be started: %1").arg(process.errorString());
        if (!process.waitForFinished(kPatienceMs)) {
            process.kill();
            // Waits for the killed process to be gone, so that the QProcess is not destroyed while
            // its program still runs.
            process.waitForFinished();
            return QStringLiteral("it did not answer within 15 s");
        }
        const QString said = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("it ended with code %1").arg(process.exitCode());
        // The output must match exactly after trimming. At most 80 characters of a wrong answer
        // are quoted, which keeps the log line short.
        if (said != versionLine(version))
            return QStringLiteral("it says \"%1\"").arg(said.left(80));
        return std::nullopt;
    };
}

std::chrono::milliseconds Updater::backoffAfter(int attempt,
                                                const std::vector<std::chrono::milliseconds> &steps)
{
    // Steps count from 1: with the built-in list attempt 1 waits 2 s, attempt 3 waits 8 s, and
    // attempt 12 is clamped to 8 and waits 60 s. The list must hold at least one step.
    const std::size_t step
        = std::clamp<std::size_t>(static_cast<std::size_t>(attempt), 1, steps.size());
    return steps.at(step - 1);
}

QString Updater::root() const
{
    return m_settings.baseAddress + QStringLiteral("/downloads/kavrin/updates/")
           + m_settings.platform;
}

void Updater::startSchedule()
{
    m_schedule.start(kFirstCheck);
}

void Updater::setStage(UpdateStage stage)
{
    m_stage = stage;
    emit changed();
}

// Creates, writes and deletes a small file, since permission bits alone do not tell whether all
// three work. A folder that lets files be created but not removed counts as not writable.
bool Updater::writeTest() const
{
    const QString probe
        = QDir(m_settings.installFolder).filePath(QStringLiteral(".kavrin-write-test"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
        return false;
    file.close();
    return QFile::remove(probe);
}

namespace {
// Takes its values as parameters: the attempt it serves may outlive the call that made it.
QCoro::Task<Result<bool>> fetchInto(QUrl url, QByteArray agent, qint64 limit, QByteArray *out)
{
    Result<QByteArray> fetched = co_await HttpFetch::whole(url, agent, limit);
    if (!fetched)
        co_return Result<bool>::failure(fetched.error());
    *out = std::move(fetched).value();
    co_return true;
}
} // namespace

// With three attempts and the built-in steps the waits are 2 s and 4 s; the last failure returns
// at once without a wait. Once the updater is gone, the latest result is handed back without
// logging or another attempt.
QCoro::Task<Result<bool>> Updater::withRetries(QString label,
                                               std::function<QCoro::Task<Result<bool>>()> attempt,
                                               int attempts)
{
    QPointer<Updater> self(this);
    for (int n = 1;; ++n) {
        const Result<bool> done = co_await attempt();
        if (!self)
            co_return done;
        if (done) {
            // The reconnecting flag may already have been cleared by addProgress(), so changed()
            // is sent only when it really flips.
            if (m_reconnecting) {
                m_reconnecting = false;
                emit changed();
            }
            co_return done;
        }
        m_log.append(
            QStringLiteral("%1: attempt %2 failed: %3").arg(label).arg(n).arg(done.error()));
        if (n >= attempts)
            co_return done;
        m_reconnecting = true;
        emit changed();
        co_await QCoro::sleepFor(backoffAfter(n, m_settings.backoff));
        if (!self)
            co_return done;
    }
}

QCoro::Task<Result<QByteArray>>
Updater::fetchWithRetries(QString label, QUrl url, qint64 limit, int attempts)
{
    QByteArray body;
    const QByteArray agent = HttpFetch::userAgent(m_settings.currentVersion);
    // The lambda refers to locals of this coroutine. They stay alive because the frame is
    // suspended here until withRetries() has finished.
    const Result<bool> fetched = co_await withRetries(
        label, [&] { return fetchInto(url, agent, limit, &body); }, attempts);
    if (!fetched)
        co_return Result<QByteArray>::failure(fetched.error());
    co_return body;
}

QCoro::Task<Result<bool>> Updater::tryCheck()
{
    QPointer<Updater> self(this);
    // One millisecond stamp goes into both addresses, so each check asks under a query that an
    // HTTP cache has not stored before.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const Result<QByteArray> manifestBytes
        = co_await fetchWithRetries(QStringLiteral("manifest"),
                                    QUrl(root() + QStringLiteral("/manifest.json?t=") + stamp),
                                    SignedManifest::kLongestManifest,
                                    kListAttempts);
    if (!self || !manifestBytes)
        co_return Result<bool>::failure(manifestBytes ? QString() : manifestBytes.error());
    const Result<QByteArray> signature
        = co_await fetchWithRetries(QStringLiteral("signature"),
                                    QUrl(root() + QStringLiteral("/manifest.sig?t=") + stamp),
                                    SignedManifest::kLongestSignature,
                                    kListAttempts);
    if (!self || !signature)
        co_return Result<bool>::failure(signature ? QString() : signature.error());
    // The signature is checked before any manifest field is used, so nothing below acts on
    // unsigned data.
    Result<UpdateManifest> manifest = SignedManifest::verifyAndRead(
        manifestBytes.value(), signature.value(), m_settings.publicKey);
    if (!manifest)
        co_return Result<bool>::failure(manifest.error());
    const UpdateManifest &offered = manifest.value();
    // A manifest for another platform, or one whose version does not compare as higher, ends as up
    // to date. The installed version offered again compares as 0 and stops here.
    if (offered.platform != m_settings.platform
        || UpdateManifests::compareVersions(offered.version, m_settings.currentVersion) <= 0) {
        m_log.append(QStringLiteral("check: up to date (%1, server %2)")
                         .arg(m_settings.currentVersion, offered.version));
        setStage(UpdateStage::upToDate);
        co_return true;
    }
    // Every file is read and hashed: not on the thread that draws the window.
    QFuture<std::vector<UpdateFile>> planning = QtConcurrent::run(
        [offered, folder = m_settings.installFolder] { return planUpdate(offered, folder); });
    std::vector<UpdateFile> plan = co_await planning;
    if (!self)
        co_return true;
    // Manifest, plan, total and writability are all set before setStage(), because its changed()
    // signal makes listeners read them. An empty plan still counts as available, with a total of 0
    // bytes.
    m_manifest = offered;
    m_plan = std::move(plan);
    m_totalBytes = 0;
    // The total adds packed sizes, the unit in which download progress is counted, not the
    // unpacked sizes on disk.
    for (const UpdateFile &file : m_plan)
        m_totalBytes += file.packed;
    m_writable = writeTest();
    m_log.append(QStringLiteral("check: %1 available, %2 files, %3 bytes, writable=%4")
                     .arg(offered.version)
                     .arg(m_plan.size())
                     .arg(m_totalBytes)
                     .arg(m_writable ? QStringLiteral("true") : QStringLiteral("false")));
    setStage(UpdateStage::available);
    co_return true;
}

QCoro::Task<void> Updater::checkForUpdate()
{
    // A check is skipped while another runs or an install is busy, as its result would replace the
    // plan being installed.
    if (m_stage == UpdateStage::checking || m_busy)
        co_return;
    QPointer<Updater> self(this);
    // This check takes the place of a pending retry; if it fails too, a new 15 minute wait begins
    // below.
    m_retry.stop();
    setStage(UpdateStage::checking);
    const Result<bool> checked = co_await tryCheck();
    if (!self || checked)
        co_return;
    m_log.append(QStringLiteral("check failed: ") + checked.error());
    // A failed check is logged but shown as up to date, so the failed stage stays reserved for
    // installs.
    setStage(UpdateStage::upToDate);
    m_retry.start(std::chrono::duration_cast<std::chrono::milliseconds>(kAfterFailure));
}
