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

    // True when this is the one copy on the folder. False when another copy holds it; that copy
    // was asked to come to the front.
    bool claim();

signals:
    // A later start asked this copy to come to the front.
    void anotherStartAsked();

private:
    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
    QString m_serverName;
};
