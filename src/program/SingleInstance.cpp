#include "program/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace {
constexpr int kAnswerMs = 2000;

// The same folder gives the same name, on every platform's kind of local socket.
QString serverNameFor(const QString &folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    return QStringLiteral("kavrin-")
           + QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}
} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_lock(QDir(folder).filePath(QStringLiteral("kavrin.lock")))
    , m_serverName(serverNameFor(folder))
{
    // Held for the whole session: only a copy that is gone leaves a lock that may be taken over.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit anotherStartAsked();
        }
    });
}

bool SingleInstance::claim(bool restarted)
{
    if (!lockFolder(restarted ? kRestartWaitMs : 0)) {
        askToTheFront();
        return false;
    }
    if (m_lock.isLocked()) {
        // A copy that crashed may have left its socket name behind.
        QLocalServer::removeServer(m_serverName);
        m_server.listen(m_serverName);
    }
    return true;
}

bool SingleInstance::holdWithoutWindow()
{
    return lockFolder(0);
}

bool SingleInstance::lockFolder(int waitMs)
{
    QDir().mkpath(m_folder);
    // A folder where no lock can be made at all (read-only) cannot hold two writers either; the
    // program starts, or the command runs, and its writes say that they failed.
    return m_lock.tryLock(waitMs) || m_lock.error() != QLockFile::LockFailedError;
}

void SingleInstance::askToTheFront()
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (socket.waitForConnected(kAnswerMs)) {
        socket.write("front\n");
        socket.waitForBytesWritten(kAnswerMs);
        socket.disconnectFromServer();
    }
}
