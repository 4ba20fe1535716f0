// The gaps of a recording kept beside its file: read back as written, shared by the MPEG-TS and
// the MP4 it becomes, and any fault in the file reads as no gaps rather than as wrong ones.
#include "video/VideoGaps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(VideoGaps, AreReadBackAsWrittenBesideTheRecordingAndItsMp4)
{
    // Neither video is ever created here: the calls work from the paths alone, and the folder is
    // removed when the test ends.
    QTemporaryDir folder;
    const QString ts = folder.filePath(QStringLiteral("recording-20270105-101500.ts"));
    const QString mp4 = folder.filePath(QStringLiteral("recording-20270105-101500.mp4"));
    EXPECT_TRUE(VideoGaps::read(ts).empty()) << "a video without the file has none";

    // The first start has a part below a millisecond: 12'345'678 µs is written, and 12'345'000 is
    // expected back, cut down rather than rounded up to 12'346 ms.
    const std::vector<VideoGap> gaps{{Micros{12'345'678}, 5s}, {Micros{300'000'000}, 2500ms}};
    ASSERT_TRUE(VideoGaps::write(ts, gaps));
    // The extension gives way to .gaps.json, so the .ts and .mp4 of one base name lead to the same
    // file.
    EXPECT_EQ(VideoGaps::fileFor(ts),
              folder.filePath(QStringLiteral("recording-20270105-101500.gaps.json")));
    const std::vector<VideoGap> wholeMs{{Micros{12'345'000}, 5s}, {Micros{300'000'000}, 2500ms}};
    EXPECT_EQ(VideoGaps::read(ts), wholeMs) << "in whole milliseconds, as files keep times";
    EXPECT_EQ(VideoGaps::read(mp4), wholeMs) << "the finished MP4 shares them";
    // Same folder, another base name: the gaps must not leak to it.
    EXPECT_TRUE(VideoGaps::read(folder.filePath(QStringLiteral("other.mp4"))).empty());
}

TEST(VideoGaps, AFaultInTheFileReadsAsNoGapsAndABadEntryIsLeftOut)
{
    QTemporaryDir folder;
    const QString video = folder.filePath(QStringLiteral("match.mp4"));
    const struct
    {
        const char *what;
        const char *text;
        // What read() must return, in order of start; empty where the whole file is refused. In
        // the last case five of six entries fall out, leaving 2000 ms for 500 ms.
        std::vector<VideoGap> read;
    } cases[] = {
        {"not JSON", "{\"gaps\": [", {}},
        {"not an object", "[1, 2]", {}},
        {"gaps not a list", "{\"gaps\": 3}", {}},
        {"entries out of order are put in order",
         "{\"gaps\":[{\"atMs\":9000,\"lengthMs\":1000},{\"atMs\":1000,\"lengthMs\":2000}]}",
         {{1s, 2s}, {9s, 1s}}},
        {"an entry that is no gap is left out",
         "{\"gaps\":[{\"atMs\":-5,\"lengthMs\":1000},{\"atMs\":1000,\"lengthMs\":0},"
         "{\"atMs\":\"x\",\"lengthMs\":1},{\"lengthMs\":1},7,{\"atMs\":2000,\"lengthMs\":500}]}",
         {{2s, 500ms}}},
    };
    for (const auto &c : cases) {
        // Every case overwrites the same file, so none sees the text before it.
        QFile file(VideoGaps::fileFor(video));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // Closing flushes the buffered text to disk before read() opens the file by its path.
        file.close();
        EXPECT_EQ(VideoGaps::read(video), c.read) << c.what;
    }
}

} // namespace
