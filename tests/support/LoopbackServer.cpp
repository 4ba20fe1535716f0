/*
 * Answers each request from one function, driven by the socket's readyRead. The head is parsed and
 * recorded, then the public counters decide whether the request is ignored, refused, cut short or
 * served from the folder. Counters are used up one request at a time, so a test sets them
 * beforehand and afterwards reads in requests() what the client tried.
 */
#include "support/LoopbackServer.h"

#include <QFile>
#include <QTcpSocket>

LoopbackServer::LoopbackServer(QString folder)
    : m_folder(std::move(folder))
{
    // No port is given, so the system picks a free one; baseAddress() reads it back.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void LoopbackServer::serve(QTcpSocket *socket)
{
    // Requests are small: wait until the whole head is there.
    const QByteArray pending = socket->peek(64 * 1024);
    // peek() leaves an incomplete head in the socket, so the next readyRead sees it again from its
    // first byte.
    if (!pending.contains("\r\n\r\n"))
        return;
    const QByteArray head = socket->read(pending.indexOf("\r\n\r\n") + 4);
    const QList<QByteArray> lines = head.split('\n');
    Request request;
    // "GET /a.mp4?x=1 HTTP/1.1" gives "/a.mp4?x=1"; value() yields an empty path instead of
    // failing when the line has no second word.
    request.path = lines.value(0).split(' ').value(1);
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "range")
            request.range = value;
        else if (name == "user-agent")
            request.userAgent = value;
    }
    // Recorded before any misbehaviour, so ignored and refused requests count as well.
    m_requests << request;

    // One request spends at most one counter, in the order below: with one silence and one failure
    // set, the first request hears nothing, the second gets a 500 and the third is served.
    const bool targeted = pathPart.isEmpty() || request.path.contains(pathPart);
    auto answer = [socket](
                      const QByteArray &status, const QByteArray &headers, const QByteArray &body) {
        socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n" + body);
    };
    if (targeted && silencesLeft > 0) {
        --silencesLeft;
        return; // no status line, no headers; the socket stays open
    }
    if (targeted && failuresLeft > 0) {
        --failuresLeft;
        answer("500 Internal Server Error", "Content-Length: 0\r\n", {});
        socket->disconnectFromHost();
        return;
    }
    QFile file(m_folder.filePath(QString::fromUtf8(request.path.split('?').value(0).mid(1))));
    if (!file.open(QIODevice::ReadOnly)) {
        answer("404 Not Found", "Content-Length: 0\r\n", {});
        socket->disconnectFromHost();
        return;
    }
    const QByteArray content = file.readAll();
    qint64 from = 0;
    // Only the start of the range is used: for "bytes=100-199" on a file of 1000 bytes the body is
    // the 900 bytes from 100 on, and Content-Range says 100-999/1000. A start of 0 is answered
    // with 200.
    if (request.range.startsWith("bytes=") && !(targeted && ignoreRange))
        from = request.range.mid(6).split('-').value(0).toLongLong();
    const QByteArray body = content.mid(from);
    QByteArray headers = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    QByteArray status = "200 OK";
    if (from > 0) {
        status = "206 Partial Content";
        headers += "Content-Range: bytes " + QByteArray::number(from) + "-"
                   + QByteArray::number(content.size() - 1) + "/"
                   + QByteArray::number(content.size()) + "\r\n";
    }
    // The headers still announce the full length here and in the cut below, so the client can tell
    // that bytes are missing.
    if (targeted && stallsLeft > 0) {
        --stallsLeft;
        answer(status, headers, body.left(stallAfter));
        return; // the rest never comes and the socket stays open
    }
    if (targeted && cutsLeft > 0) {
        --cutsLeft;
        answer(status, headers, body.left(cutAfter));
        socket->disconnectFromHost();
        return;
    }
    answer(status, headers, body);
    // Closes only after the bytes still queued by write() have gone out.
    socket->disconnectFromHost();
}
