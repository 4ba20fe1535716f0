// The CSV read back by Python's csv module, which is what a club's script uses.
#include "interchange/ClipCsv.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ClipCsv, PythonReadsEveryFieldBackWithQuotesCommasAndLineBreaks)
{
    const Board board = defaultBoard();
    MatchRegister reg(board);
    // The clip runs from 5 s before this press to 3 s after it: 60.3 s to 68.3 s. The two presses
    // that follow fall inside it and become its labels.
    reg.press(QStringLiteral("SHOT"), 65'300ms);
    reg.press(QStringLiteral("GOAL"), 65'400ms);
    reg.press(QStringLiteral("CTQ"), 65'500ms);
    // The note holds what a CSV field must be quoted for (quotes, a comma, a line break) and a
    // letter outside ASCII. The 1 and the true come out as "Good" and "Starred".
    reg.setMarks(reg.events().back(),
                 1,
                 true,
                 QStringLiteral("pivot \"late\", winger open\nsecond line; ñ"));
    reg.press(QStringLiteral("ATT"), 120s); // still running at 130 s
    // The default board's period label joins every clip by itself.

    const QByteArray csv = clipCsv(board, reg.events(), 130s, 2'500ms, Language::en);
    // The byte order mark comes first. The script reads with utf-8-sig, which removes it;
    // otherwise it would stick to the first heading.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    QTemporaryDir dir;
    QFile file(dir.filePath("clips.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();

    QProcess python;
    // newline='' leaves line breaks inside quoted fields to the csv module. The rows come back as
    // JSON, whose default ASCII escapes keep the result independent of the console's encoding.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  file.fileName()});
    ASSERT_TRUE(python.waitForFinished(20000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // The heading and two clips: the line break inside the note must not start another row.
    ASSERT_EQ(rows.size(), 3);
    const auto row = [&rows](int i) {
        QStringList fields;
        for (const auto &field : rows.at(i).toArray())
            fields << field.toString();
        return fields;
    };
    EXPECT_EQ(row(0),
              (QStringList{"Number",
                           "Tag",
                           "Labels",
                           "Match start",
                           "Match end",
                           "Match start (s)",
                           "Match end (s)",
                           "Video start (s)",
                           "Video end (s)",
                           "Duration (s)",
                           "Rating",
                           "Star",
                           "Note"}));
    // The match start of 60.3 s is shown as 1:00.3, and on the video it is 60.3 + 2.5 = 62.8 s.
    // "1st half" was not pressed but added by the board, and it comes before the pressed labels.
    EXPECT_EQ(row(1),
              (QStringList{"1",
                           "Shot",
                           "1st half, Goal, Counter",
                           "1:00.3",
                           "1:08.3",
                           "60.300",
                           "68.300",
                           "62.800",
                           "70.800",
                           "8.000",
                           "Good",
                           "Starred",
                           "pivot \"late\", winger open\nsecond line; ñ"}));
    // The end is the 130 s passed in, which makes the clip 10 s long. A clip without rating, star
    // or note keeps those columns as empty fields.
    EXPECT_EQ(row(2),
              (QStringList{"2",
                           "Attacking phase",
                           "1st half",
                           "2:00.0",
                           "2:10.0",
                           "120.000",
                           "130.000",
                           "122.500",
                           "132.500",
                           "10.000",
                           "",
                           "",
                           ""}));
    const QByteArray indonesian = clipCsv(board, reg.events(), 130s, 2'500ms, Language::id);
    EXPECT_TRUE(indonesian.startsWith(
        "\xEF\xBB\xBFNomor,Tag,Label,Mulai pertandingan,Selesai pertandingan"));
    // Without an offset the two video columns stay in place but empty, so the later columns do not
    // move.
    const QByteArray noVideo = clipCsv(board, reg.events(), 130s, std::nullopt, Language::en);
    EXPECT_TRUE(noVideo.contains(",60.300,68.300,,,8.000,")) << "no video, no video times";
}

} // namespace
