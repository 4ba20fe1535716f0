#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QTcpServer>

// A small HTTP/1.1 server on 127.0.0.1 that serves the files of a folder, answers range requests
// with 206, and misbehaves on cue: 500s for the first requests, ranges ignored, bodies cut short or
// stalled after a number of bytes.
class LoopbackServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray path;  // with its query
        QByteArray range; // the "range" header, empty when none
        QByteArray userAgent;
    };

    explicit LoopbackServer(QString folder);

    QString baseAddress() const;
    const QList<Request> &requests() const { return m_requests; }

    // Misbehaviour, for requests whose path contains `pathPart` (all when empty).
    int failuresLeft = 0;     // answer 500 this many times
    int silencesLeft = 0;     // read the request and answer nothing at all, this many times
    bool ignoreRange = false; // answer 200 with the whole file
    qint64 cutAfter = -1;     // close the connection after this many body bytes ...
    int cutsLeft = 0;         // ... this many times
    qint64 stallAfter = -1;   // stop sending after this many body bytes, keep the socket ...
    int stallsLeft = 0;       // ... this many times
    QByteArray pathPart;

private:
    void serve(QTcpSocket *socket);

    QDir m_folder;
    QList<Request> m_requests;
};
