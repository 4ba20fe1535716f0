#pragma once

#include "app/TaskDeclaration.h"
#include "update/UpdateLog.h"
#include "update/UpdateManifest.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

enum class UpdateStage { idle, checking, upToDate, available, downloading, installing, failed };
enum class UpdateProblem { network, corrupt, install };

struct UpdaterSettings
{
    QString currentVersion;
    // Standard base64 of the signer's 32-byte Ed25519 public key.
    QByteArray publicKey;
    QString baseAddress;
    QString platform;
    QString installFolder;
    QString logPath;
    std::vector<std::chrono::milliseconds> backoff;
    // A download that receives nothing for this long fails like a dropped connection.
    std::chrono::milliseconds silence{30'000};
    // A server that has not begun to answer (no connection, no headers) after this long fails the
    // attempt.
    std::chrono::milliseconds answerWithin{15'000};
    // Where a release can be downloaded by hand; empty when this build names none.
    QString productPage{};
};

// Why an install stopped, and what the notice can offer for it.
struct UpdateFailure
{
    UpdateProblem problem;
    QString cause;
};

// The program's own updates, from a server it never trusts: a signed manifest of a newer version
// and the plan of the files the install folder lacks. Every change is announced by changed().
class Updater : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFirstCheck{3'000};
    static constexpr std::chrono::hours kEvery{6};
    static constexpr std::chrono::minutes kAfterFailure{15};
    static constexpr int kListAttempts = 3;

    // The version, key, server and platform this build was made with.
    static UpdaterSettings builtInSettings(const QString &installFolder, const QString &logPath);

    explicit Updater(UpdaterSettings settings, QObject *parent = nullptr);

    UpdateStage stage() const { return m_stage; }
    const std::optional<UpdateManifest> &manifest() const { return m_manifest; }
    const std::vector<UpdateFile> &plan() const { return m_plan; }
    qint64 totalBytes() const { return m_totalBytes; }
    bool isReconnecting() const { return m_reconnecting; }
    bool isWritable() const { return m_writable; }
    bool isRetryPending() const { return m_retry.isActive(); }
    qint64 downloadedBytes() const { return m_downloaded; }
    bool isWaitingForPause() const { return m_waitingForPause; }
    bool isBusy() const { return m_busy; }
    bool isDismissed() const { return m_dismissed; }
    const std::optional<UpdateProblem> &problem() const { return m_problem; }
    // "Later": the notice stays away for the rest of the run.
    void dismiss();
    const UpdaterSettings &settings() const { return m_settings; }
    const UpdateLog &log() const { return m_log; }

    // The first check 3 s from now, then every 6 hours.
    void startSchedule();
    QCoro::Task<void> checkForUpdate();
    // "Update now" and "Try again": download, verify, swap in, run the before-restart hooks and
    // restart. Refused while a match is running.
    QCoro::Task<void> installUpdate();
    // What restarting means; the default starts this program again and ends this process.
    void setRestart(std::function<void()> restart) { m_restart = std::move(restart); }
    // Starts the program just put in place and says why it did not start as the given version;
    // nothing when it did. Unset, the swap is trusted.
    using StartCheck = std::function<std::optional<QString>(const QString &version)>;
    void setStartCheck(StartCheck check) { m_startCheck = std::move(check); }
    // The check that runs "{program} --version" and expects "Kavrin {version}" within 15 s.
    static StartCheck startsAsVersion(QString program);
    // What "--version" prints: "Kavrin 0.1.6".
    static QString versionLine(const QString &version);

    // "{base}/downloads/kavrin/updates/{platform}"
    QString root() const;
    // The wait after the given failed attempt: step min(n, 8) of the list, the last one beyond.
    static std::chrono::milliseconds
    backoffAfter(int attempt, const std::vector<std::chrono::milliseconds> &steps);

signals:
    void changed();

private:
    // Runs a network attempt until it succeeds or `attempts` have failed, waiting the back-off
    // steps in between; each failure is logged under the label.
    QCoro::Task<Result<bool>>
    withRetries(QString label, std::function<QCoro::Task<Result<bool>>()> attempt, int attempts);
    QCoro::Task<Result<QByteArray>>
    fetchWithRetries(QString label, QUrl url, qint64 limit, int attempts);
    QCoro::Task<std::optional<UpdateFailure>> download();
    QCoro::Task<std::optional<UpdateFailure>> fetchAndVerify(UpdateFile file);
    std::optional<QString> swapIn();
    QString stagingPath(const QString &name) const;
    // Throws UpdateFailure when the folder cannot be made.
    void prepareStaging();
    void addProgress(qint64 bytes);
    void fail(const UpdateFailure &failure);
    QCoro::Task<Result<bool>> tryCheck();
    void setStage(UpdateStage stage);
    bool writeTest() const;

    UpdaterSettings m_settings;
    UpdateLog m_log;
    UpdateStage m_stage = UpdateStage::idle;
    std::optional<UpdateManifest> m_manifest;
    std::vector<UpdateFile> m_plan;
    qint64 m_totalBytes = 0;
    bool m_reconnecting = false;
    bool m_writable = true;
    bool m_busy = false;
    bool m_dismissed = false;
    bool m_waitingForPause = false;
    qint64 m_downloaded = 0;
    std::optional<UpdateProblem> m_problem;
    std::chrono::steady_clock::time_point m_lastProgressNotice{};
    std::function<void()> m_restart;
    StartCheck m_startCheck;
    QTimer m_retry;
    QTimer m_schedule;
};
