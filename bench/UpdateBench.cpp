// The updater's two heavy steps on this machine: planning a release of 200 files (300 MB) that is
// already installed, with the UI thread's longest stall meanwhile; and downloading a 200 MB object
// from a loopback server through the resumable fetch, against curl on the same server.
// Usage: bench_update
#include "support/LoopbackServer.h"
#include "update/ObjectFetch.h"
#include "update/UpdatePlan.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

#include <cstdio>

namespace {

// The same seed gives the same bytes. Whole 32-bit words are filled, so the size should be a
// multiple of 4, or the last one to three bytes stay zero; 1,572,864 bytes make 393,216 words.
QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// The longest time between two turns of the event loop while `work` runs.
struct StallWatch
{
    QTimer tick;
    QElapsedTimer sinceLast;
    qint64 longest = 0;

    // The timer fires in the thread that builds this object, so that thread's event loop is the
    // one watched. The handler keeps a pointer to the object, which must therefore stay where it
    // is.
    StallWatch()
    {
        tick.setInterval(1);
        // A gap is recorded by the tick that ends it: ticks at 1, 2 and 40 ms leave 38 as the
        // longest. An idle loop still shows about the 1 ms interval.
        QObject::connect(
            &tick, &QTimer::timeout, [this] { longest = std::max(longest, sinceLast.restart()); });
        sinceLast.start();
        tick.start();
    }
};

QCoro::Task<void> planning(const QString &folder)
{
    UpdateManifest manifest;
    const QDir install(folder);
    for (int i = 0; i < 200; ++i) {
        const QString path = QStringLiteral("lib/part%1.bin").arg(i);
        // The index as seed gives each file its own content and so its own hash.
        const QByteArray content = randomBytes(1'572'864, static_cast<quint32>(i)); // 1.5 MiB
        QDir().mkpath(install.filePath(QStringLiteral("lib")));
        QFile file(install.filePath(path));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        // Closing writes out what is still buffered, so the hash below, read back from the disk,
        // covers the whole file.
        file.close();
        manifest.files.push_back({path, *fileSha256(file.fileName()), content.size(), 0, false});
    }
    // The watch starts after the files are made, because writing and hashing them blocks this
    // thread and would count as a stall.
    StallWatch watch;
    QElapsedTimer timer;
    timer.start();
    // The lambda holds its own copies of the manifest and the folder, so the pool thread shares no
    // variables with this coroutine. Awaiting the future leaves the event loop free to tick.
    QFuture<std::vector<UpdateFile>> running
        = QtConcurrent::run([manifest, folder] { return planUpdate(manifest, folder); });
    const std::vector<UpdateFile> plan = co_await running;
    std::printf("plan of 200 installed files (300 MiB), every file hashed: %lld ms, %zu to fetch, "
                "longest UI stall %lld ms\n",
                static_cast<long long>(timer.elapsed()),
                plan.size(),
                static_cast<long long>(watch.longest));
}

QCoro::Task<void> downloading(const QString &folder)
{
    const qint64 size = 200LL * 1024 * 1024;
    QDir().mkpath(folder + QStringLiteral("/served"));
    QFile object(folder + QStringLiteral("/served/object.bin"));
    object.open(QIODevice::WriteOnly);
    object.write(randomBytes(size, 99));
    object.close();
    // The server gets a thread of its own, as a real server would be another process; sharing
    // the client's event loop would slow whichever client is measured.
    QThread serverThread;
    // The thread must be running before the blocking call below, which waits until that thread's
    // event loop has run the lambda.
    serverThread.start();
    // This object serves as an address: a call invoked on it runs in the thread it was moved to.
    QObject inServerThread;
    inServerThread.moveToThread(&serverThread);
    LoopbackServer *server = nullptr;
    // The server is built in the thread that will run it. Because the call blocks, the pointer is
    // set before the next statement uses it, and capturing locals by reference holds.
    QMetaObject::invokeMethod(
        &inServerThread,
        [&] { server = new LoopbackServer(folder + QStringLiteral("/served")); },
        Qt::BlockingQueuedConnection);
    const QString url = server->baseAddress() + QStringLiteral("/object.bin");

    std::vector<double> ours;
    std::vector<double> curl;
    for (int run = 0; run < 3; ++run) {
        const QString part = folder + QStringLiteral("/object.part");
        // A part file left by the run before would be resumed, not downloaded again.
        QFile::remove(part);
        const ObjectFetch fetch{
            QUrl(url), "KavrinDesktop/0.1.6", part, size, std::chrono::seconds(30), [](qint64) {
            }};
        QElapsedTimer timer;
        timer.start();
        const Result<bool> done = co_await fetch.run();
        // Decimal megabytes per second: 209,715,200 bytes in 0.5 s give about 419 MB/s.
        ours.push_back(size / 1e6 / (timer.nsecsElapsed() / 1e9));
        if (!done)
            std::printf("  our download failed: %s\n", qPrintable(done.error()));

        QProcess process;
        // Restarted before the launch, so curl's figure includes starting its process.
        timer.restart();
        process.start(QStringLiteral("curl"),
                      {QStringLiteral("-s"),
                       QStringLiteral("-o"),
                       folder + QStringLiteral("/curl.bin"),
                       url});
        // This blocks the client's event loop without a time limit; the server can go on sending
        // only because it has its own thread.
        process.waitForFinished(-1);
        curl.push_back(size / 1e6 / (timer.nsecsElapsed() / 1e9));
    }
    // The server is deleted in its own thread, and before quit, since a stopped event loop would
    // never run the call.
    QMetaObject::invokeMethod(
        &inServerThread, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    // A QThread must have finished before it is destroyed, so the wait cannot be dropped.
    serverThread.wait();
    // Sorting puts the median of the three runs at index 1.
    std::sort(ours.begin(), ours.end());
    std::sort(curl.begin(), curl.end());
    std::printf("200 MiB object from loopback, median of 3: ours %.0f MB/s, curl %.0f MB/s, "
                "ratio %.2f\n",
                ours[1],
                curl[1],
                ours[1] / curl[1]);
}

QCoro::Task<void> run()
{
    QTemporaryDir dir;
    // The two steps run one after the other, so the download does not disturb the stall figure.
    // The temporary path lives until the await ends, as the coroutine needs, since it takes it by
    // reference.
    co_await planning(dir.filePath(QStringLiteral("install")));
    co_await downloading(dir.path());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // This turns the event loop until the task is done; the stall timer and the awaited work
    // depend on it.
    QCoro::waitFor(run());
    return 0;
}
