// Recording a live source as the analyst tags: a stream over loopback recorded into a file that
// plays at every moment, finished cleanly into an MP4 that starts fast; a recorder killed in the
// middle leaves what it wrote playable; and an address can only name a network stream.
#include "capture/Recorder.h"
#include "capture/LoopbackCamera.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Parameters, not a lambda's captures: the coroutine outlives the expression that starts it.
QCoro::Task<void> recordInto(Recorder *recorder,
                             CaptureSource source,
                             QString growing,
                             std::optional<FfmpegOutcome> *outcome)
{
    *outcome = co_await recorder->record(source, growing);
}

// `made` stays empty until the remux has ended, so the waiting test can tell "not over" from every
// outcome. What the pointers name must outlive the coroutine, which writes through them at its
// end.
QCoro::Task<void> makeMp4Into(Recorder *recorder,
                              QString growing,
                              QString finished,
                              std::optional<FfmpegOutcome> *made)
{
    *made = co_await recorder->makeMp4(growing, finished);
}

// Runs the recording until `finishWhen` says so, then asks the recorder for it.
FfmpegOutcome recordUntil(Recorder &recorder,
                          const CaptureSource &source,
                          const QString &growing,
                          const std::function<bool()> &finishWhen,
                          const std::function<void()> &end)
{
    std::optional<FfmpegOutcome> outcome;
    // The coroutine runs at once up to its first suspension and goes on from the event loop, which
    // the qWaitFor calls below keep turning.
    auto recording = recordInto(&recorder, source, growing, &outcome);
    // A timeout here is noted but does not return: `end` still runs, so the recording is not left
    // going with a pointer to the local `outcome`.
    EXPECT_TRUE(QTest::qWaitFor(finishWhen, 15'000));
    end();
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 15'000));
    // With no outcome in time a default one is returned; the failed wait above has already marked
    // the test.
    return outcome.value_or(FfmpegOutcome{});
}

TEST(Recorder, RecordsALoopbackStreamAndFinishesItIntoAnMp4ThatStartsFast)
{
    QTemporaryDir dir;
    // The camera sends from its constructor on, so the recorder joins a running stream. A key
    // frame comes at least every 25 pictures, at 25 a second, so pictures can be decoded within
    // about a second.
    auto camera = std::make_unique<LoopbackCamera>();
    const QString address = camera->address();

    const auto source = captureAddress(address);
    ASSERT_TRUE(source.has_value());
    Recorder recorder(locateFfmpeg());
    const QString growing = dir.filePath(QStringLiteral("match.ts"));
    QElapsedTimer recording;
    recording.start();
    // Both conditions must hold: at 4000 ms with 1.2 s playable the wait goes on. A file that
    // cannot be probed yet counts as -1, which also keeps it waiting.
    const FfmpegOutcome outcome = recordUntil(
        recorder,
        *source,
        growing,
        [&] { return recording.elapsed() > 3000 && playableSeconds(growing) > 1.5; },
        [&] { recorder.finish(); });
    // The camera goes only after the outcome is in, so `done` is the answer to finish() and not to
    // a source that fell silent.
    camera.reset();
    EXPECT_EQ(outcome.end, FfmpegOutcome::End::done) << outcome.log.toStdString();
    const double recorded = playableSeconds(growing);
    EXPECT_GT(recorded, 1.5);

    const QString finished = dir.filePath(QStringLiteral("match.mp4"));
    std::optional<FfmpegOutcome> made;
    auto remux = makeMp4Into(&recorder, growing, finished, &made);
    ASSERT_TRUE(QTest::qWaitFor([&] { return made.has_value(); }, 15'000));
    EXPECT_EQ(made->end, FfmpegOutcome::End::done) << made->log.toStdString();
    // The tolerance is 0.2 s, five pictures at 25 a second.
    EXPECT_NEAR(playableSeconds(finished), recorded, 0.2) << "the whole recording";
    QFile mp4(finished);
    ASSERT_TRUE(mp4.open(QIODevice::ReadOnly));
    const QByteArray bytes = mp4.readAll();
    // `mdat` holds the media and `moov` the index. indexOf gives -1 for a missing name, so `mdat`
    // must be found before its place can be compared.
    ASSERT_GE(bytes.indexOf("mdat"), 0);
    EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat")) << "its index first: it starts fast";
}

TEST(Recorder, ARecorderKilledInTheMiddleLeavesWhatItWrotePlayable)
{
    QTemporaryDir dir;
    // A device stands in: raw pictures in real time, which the recorder encodes.
    CaptureSource device;
    device.kind = CaptureSource::Kind::device;
    device.format = QStringLiteral("lavfi");
    // The `realtime` filter holds the pictures to their own pace; without it the test source would
    // run as fast as the encoder takes them.
    device.input = QStringLiteral("testsrc2=size=320x240:rate=25,realtime");
    Recorder recorder(locateFfmpeg());
    const QString growing = dir.filePath(QStringLiteral("match.ts"));
    // It stops once more than 1.0 s plays, and the same bound is checked afterwards: the stop must
    // not cost what was already readable.
    const FfmpegOutcome outcome = recordUntil(
        recorder,
        device,
        growing,
        [&] { return playableSeconds(growing) > 1.0; },
        [&] { recorder.stop(); });
    EXPECT_EQ(outcome.end, FfmpegOutcome::End::stopped);
    EXPECT_GT(playableSeconds(growing), 1.0) << "the file stays, and plays";
    EXPECT_FALSE(recorder.isRecording());
}

TEST(CaptureAddress, OnlyNetworkStreamsAreAddresses)
{
    struct Case
    {
        const char *typed;
        bool accepted;
    };
    // Upper-case schemes and surrounding spaces are accepted. Local paths, ffmpeg's `concat:` and
    // `subfile` forms that open files, text that would read as an option, and a scheme without a
    // host are refused.
    const Case cases[] = {
        {"rtsp://192.168.1.20:554/stream1", true},
        {"RTMP://encoder.local/live/key", true},
        {"srt://10.0.0.5:9000?mode=caller", true},
        {"udp://127.0.0.1:5000", true},
        {"https://phone.local:8080/video.m3u8", true},
        {"  http://cam/mjpg  ", true},
        {"file:///home/analyst/match.mp4", false},
        {"/dev/video0", false},
        {"concat:a.ts|b.ts", false},
        {"subfile,,start,0,end,0,,:/etc/passwd", false},
        {"-i", false},
        {"udp://", false},
        {"", false},
    };
    for (const Case &c : cases) {
        const auto source = captureAddress(QString::fromUtf8(c.typed));
        EXPECT_EQ(source.has_value(), c.accepted) << c.typed;
        if (source) {
            EXPECT_FALSE(source->encoded()) << "a stream is copied as it comes";
            EXPECT_EQ(source->inputArguments().last(), QString::fromUtf8(c.typed).trimmed());
            const QStringList arguments = source->inputArguments();
            const auto allowed = arguments.indexOf(QStringLiteral("-protocol_whitelist"));
            // This must end the test on failure, since the line below reads the argument after the
            // option, and an index of -1 would make it read the first one.
            ASSERT_GE(allowed, 0) << c.typed;
            EXPECT_FALSE(
                arguments.at(allowed + 1).split(QLatin1Char(',')).contains(QStringLiteral("file")))
                << "nothing the stream leads to may be a file";
        }
    }
}

} // namespace
