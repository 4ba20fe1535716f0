#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

// One Kavrin per application folder. Two copies would each write their own match every second over
// the other's, so the first start holds a lock in the folder and listens; a later start asks it to
// come to the front and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);

    // How long a restart after an update (UpdaterHooks::kRestartedArgument) waits for the copy
    // that restarted it to close, rather than asking it to come forward.
    static constexpr int kRestartWaitMs = 30'000;

    // True when this is the one copy on the folder. False when another copy holds it; that copy
    // was asked to come to the front. A restart waits for the folder first.
    bool claim(bool restarted = false);
    // True when no window is open on the folder; it is then held, without asking anyone to the
    // front, until this object goes, so that no window starts meanwhile. For a command that
    // writes the folder without a window.
    bool holdWithoutWindow();

signals:
    // A later start asked this copy to come to the front.
    void anotherStartAsked();

private:
    // True when this object holds the folder's lock now, or no lock can be made there at all.
    bool lockFolder(int waitMs);
    void askToTheFront();

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
    QString m_serverName;
};
