/*
 * Checks the way from tagged events to named files: events become numbered items with times in the
 * video file, a pattern turns items into file names, and the folder for them is chosen so that
 * earlier clips are left alone. The naming tests build their items by hand through item() and
 * withParts(), while the item test starts from events and shows where numbers and times come from.
 * Patterns are also read from JSON and written back, with faulty fields falling back to defaults.
 * No video is cut here, and the disk is touched just for the folder choice, inside a temporary
 * directory.
 */
#include "export/NamePattern.h"
#include "export/ExportFolder.h"
#include "export/ExportItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The two label lists run in parallel: the id at one index belongs to the name at the same index.
// The clip's length is fixed at eight seconds, since the expected names show its start and not its
// end.
ExportItem item(int number,
                const QString &tag,
                const QStringList &labelIds,
                const QStringList &labelNames,
                Micros fileStart)
{
    ExportItem i;
    i.number = number;
    i.tagName = tag;
    i.labelIds = labelIds;
    i.labelNames = labelNames;
    i.fileStart = fileStart;
    i.fileEnd = fileStart + 8s;
    return i;
}

// Label order and hidden labels keep their defaults, so a test that needs them sets them on the
// result.
NamePattern withParts(std::vector<NamePart> parts, QString separator = "_")
{
    NamePattern pattern;
    pattern.parts = std::move(parts);
    pattern.separator = std::move(separator);
    return pattern;
}

TEST(ClipFileName, PiecesJoinedByThePattern)
{
    const ExportItem shot
        = item(7, "Shot on goal", {"LF", "SV"}, {"Left foot", "Saved"}, 12min + 5s);
    using P = NamePart;
    struct Case
    {
        const char *what;
        NamePattern pattern;
        const char *expected;
    };
    NamePattern ordered;
    // Orders and hidden labels are given as ids, not as names. A label the order does not list
    // follows after those it does, so "Saved" moves ahead of "Left foot".
    ordered.labelOrder = {"SV"};
    NamePattern hidden;
    hidden.labelOrder = {"LF"};
    hidden.hiddenLabels = {"LF"};
    // The item's number is put in front even when the pattern leaves it out, as "tag alone" and
    // "nothing" show. A pattern that begins with the time is the exception: "12m05s_Shot-on-goal"
    // goes without it.
    const Case cases[] = {
        {"defaults", NamePattern{}, "007_Shot-on-goal_Left-foot_Saved_12m05s.mp4"},
        {"tag alone", withParts({P::tag}), "007_Shot-on-goal.mp4"},
        {"nothing", withParts({}), "007.mp4"},
        {"tag and labels start with the number",
         withParts({P::tag, P::labels}, "-"),
         "007-Shot-on-goal-Left-foot-Saved.mp4"},
        {"time first", withParts({P::time, P::tag}), "12m05s_Shot-on-goal.mp4"},
        {"label order", ordered, "007_Shot-on-goal_Saved_Left-foot_12m05s.mp4"},
        {"a hidden label never shows, first in the order or not",
         hidden,
         "007_Shot-on-goal_Saved_12m05s.mp4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clipFileName(c.pattern, shot), c.expected) << c.what;
}

TEST(ClipFileName, SanitisingNumbersTimesAndLength)
{
    // Characters outside the allowed set are dropped, and the run " / " between two words shrinks
    // to one hyphen. No hyphen is left hanging at either end, as the lost "ñ" two lines below
    // shows.
    EXPECT_EQ(sanitisedName(QString::fromUtf8("Éclat / 2")), "clat-2");
    EXPECT_EQ(sanitisedName("?!."), "");
    EXPECT_EQ(sanitisedName(QString::fromUtf8("Tendangan Sudut ñ")), "Tendangan-Sudut");
    EXPECT_EQ(timePiece(0s), "0m00s");
    // Part seconds are cut off, so 5.9 s reads as 05. Minutes do not roll over into hours: 75
    // minutes stay 75m00s.
    EXPECT_EQ(timePiece(12min + 5900ms), "12m05s");
    EXPECT_EQ(timePiece(75min), "75m00s");

    const ExportItem punctuation = item(1000, "Shot", {"Q", "Q", "X"}, {"?!", "?!", "Post"}, 0s);
    EXPECT_EQ(clipFileName(NamePattern{}, punctuation), "1000_Shot_Post_0m00s.mp4")
        << "an empty piece is dropped; one label added twice is one piece";
    EXPECT_EQ(clipFileName(NamePattern{}, item(1, "", {}, {}, 0s)), "001_0m00s.mp4");

    // 130 characters whose 120th is "_": cut to 119.
    const ExportItem longName = item(1, QString(115, 'a'), {"L"}, {QString(10, 'b')}, 0s);
    // The pieces make 3 + 1 + 115 + 1 + 10 = 130 characters. A plain cut at 120 would end in the
    // separator, so that goes too and 119 remain before the extension.
    const QString name
        = clipFileName(withParts({NamePart::number, NamePart::tag, NamePart::labels}), longName);
    EXPECT_EQ(name, "001_" + QString(115, 'a') + ".mp4");
}

TEST(ClipFileName, NamesThatRepeatInARunAreNumberedApart)
{
    const std::vector<ExportItem> items = {
        item(1, "Shot", {}, {}, 5s),
        item(2, "Shot", {}, {}, 5s + 600ms), // the rebound, the same second
        item(3, "SHOT", {}, {}, 5s),         // Windows sees the same file
        item(4, "Shot", {}, {}, 6s),
        item(5, "Shot", {}, {}, 5s),
    };
    // 5.6 s gives the same text as 5 s, so items 1, 2, 3 and 5 collide. The count belongs to the
    // name and not to neighbours: item 4 lies between them, and item 5 still becomes (4).
    EXPECT_EQ(
        clipFileNames(withParts({NamePart::time}), items),
        (QStringList{"0m05s.mp4", "0m05s (2).mp4", "0m05s (3).mp4", "0m06s.mp4", "0m05s (4).mp4"}));
    // Names are compared without regard to case, but each keeps its own spelling: "SHOT" is the
    // third of its kind and stays in capitals.
    EXPECT_EQ(clipFileNames(withParts({NamePart::tag, NamePart::time}), items),
              (QStringList{"Shot_0m05s.mp4",
                           "Shot_0m05s (2).mp4",
                           "SHOT_0m05s (3).mp4",
                           "Shot_0m06s.mp4",
                           "Shot_0m05s (4).mp4"}));
    EXPECT_EQ(clipFileNames(NamePattern{}, items).size(), 5) << "numbered names never repeat";
    EXPECT_EQ(clipFileNames(NamePattern{}, items)[1], "002_Shot_0m05s.mp4");
}

TEST(NamePatternFile, ReadsFieldByFieldAndWritesOptionalKeysOnlyWhenSet)
{
    EXPECT_EQ(namePatternFromJson(Json::object()), NamePattern{});
    EXPECT_EQ(namePatternFromJson(Json::array()), NamePattern{});
    // Unknown words, values that are not strings and repeats are dropped from the parts, leaving
    // one "time". The separator "." is refused and "labelOrder" is not a list, so those two fall
    // back to defaults without spoiling the field that could be read.
    const NamePattern odd = namePatternFromJson(*parseJsonText(
        R"({"parts": ["time", "bogus", 3, "time"], "separator": ".", "labelOrder": "x"})"));
    EXPECT_EQ(odd.parts, std::vector<NamePart>{NamePart::time});
    EXPECT_EQ(odd.separator, "_");
    EXPECT_TRUE(odd.labelOrder.isEmpty());
    // An empty list is a choice and is kept. A missing key is not, and brings back the default
    // parts, as the next check shows.
    EXPECT_TRUE(namePatternFromJson(*parseJsonText(R"({"parts": []})")).parts.empty());
    EXPECT_EQ(namePatternFromJson(*parseJsonText(R"({"separator": "-"})")).parts,
              NamePattern{}.parts);

    EXPECT_EQ(dumpCompact(namePatternToJson(NamePattern{})),
              R"({"parts":["number","tag","labels","time"],"separator":"_"})");
    NamePattern stored = withParts({NamePart::labels, NamePart::number}, "-");
    stored.labelOrder = {"GOAL", "SB"};
    stored.hiddenLabels = {"POST", "H1"};
    // The label order is written as given, because its sequence has meaning. The hidden labels
    // come out sorted, "H1" before "POST", though they were set the other way round.
    EXPECT_EQ(dumpCompact(namePatternToJson(stored)),
              R"({"parts":["labels","number"],"separator":"-","labelOrder":["GOAL","SB"],)"
              R"("hiddenLabels":["H1","POST"]})");
    EXPECT_EQ(namePatternFromJson(namePatternToJson(stored)), stored);
}

TEST(ExportItems, FileTimesNumbersAndSkippedClips)
{
    auto event = [](QString category, Micros start, Micros end, bool open = false) {
        auto e = std::make_shared<TagEvent>();
        e->category = std::move(category);
        e->start = start;
        e->end = end;
        e->open = open;
        // "GONE" has no entry in the name lookup below, like a label whose button no longer
        // exists.
        e->descriptors = {{"GOAL", start}, {"GONE", start}};
        return e;
    };
    const std::vector<TagEventPtr> events{
        event("SHOT", 2s, 10s),         // before the offset: starts at 0
        event("SHOT", 85min, 95min),    // held within the 90-minute file
        event("SHOT", 91min, 92min),    // after the file: skipped
        event("ATT", 100s, 100s, true), // open: runs to now
    };
    auto name = [](const QString &id) {
        return id == "SHOT" ? QString("Shot") : id == "GOAL" ? QString("Goal") : id;
    };
    // An offset of -5 s turns event times into file times. The first event, 2 to 10 s, would run
    // from -3 to 5 s and is held to 0 to 5 s. The open one ends at now, 130 s, which is 125 s in
    // the file. The empty selection means that no event is left out by choice.
    const auto items = buildExportItems(events, std::nullopt, -5s, 130s, 90min, name);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].fileStart, 0s);
    EXPECT_EQ(items[0].fileEnd, 5s);
    EXPECT_EQ(items[1].fileEnd, 90min);
    EXPECT_EQ(items[2].number, 3) << "numbers stay consecutive past a skipped clip";
    EXPECT_EQ(items[2].fileEnd, 125s);
    EXPECT_EQ(items[0].tagName, "Shot");
    EXPECT_EQ(items[0].labelNames, (QStringList{"Goal", "GONE"})) << "a deleted button: its id";
    EXPECT_EQ(items[0].labelIds, (QStringList{"GOAL", "GONE"}));

    // The set is ordered by pointer, so its own order says nothing about the register. Without a
    // known file length, no end is held back.
    const auto picked = buildExportItems(
        events, std::set<TagEventPtr>{events[3], events[0]}, 0s, 130s, std::nullopt, name);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].event.start, 2s) << "register order, not pick order";
    EXPECT_EQ(picked[1].number, 2);
}

} // namespace

namespace {

TEST(ExportFolder, BesideTheVideoNamedByItAndTheTime)
{
    // The 42 seconds do not show in the default name, so two runs within a minute ask for the same
    // folder.
    const QDateTime opened(QDate(2026, 12, 14), QTime(17, 5, 42));
    EXPECT_EQ(defaultExportFolder("/matches/final.mp4", opened),
              "/matches/kavrin_clips/final_20261214-1705");
    // The path is tidied of its "./", and just the last extension goes: "semi.final.mkv" keeps
    // "semi.final".
    EXPECT_EQ(defaultExportFolder("/matches/./cup/semi.final.mkv", opened),
              "/matches/cup/kavrin_clips/semi.final_20261214-1705");
}

TEST(ExportFolder, AFolderThatHoldsAnythingIsLeftForAFreshOne)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    const QDateTime now(QDate(2026, 12, 14), QTime(17, 6, 9));
    // The lambda returns nothing because ASSERT_TRUE needs a void function. A failure there leaves
    // the lambda, not the test.
    const auto put = [&root](const QString &path) {
        root.mkpath(QFileInfo(root.filePath(path)).path());
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    root.mkpath("empty");
    put("used/clips.json");
    put("hidden/.keep");
    put("final_20261214-1705/001.mp4");
    put("final_20261214-170609/001.mp4");
    put("final_20261214-170609 (2)/001.mp4");
    put("a file");
    struct Case
    {
        QString wanted;
        QString used;
    };
    // A missing or empty folder is taken as it is; a hidden file inside, or a plain file of that
    // name, counts as occupied. A default name first trades its minute for the exact time of now,
    // 17:06:09. That folder and its "(2)" are taken as well, so the answer is "(3)".
    const std::vector<Case> cases = {
        {"missing", "missing"},
        {"empty", "empty"},
        {"used", "used (2)"},
        {"hidden", "hidden (2)"},
        {"a file", "a file (2)"},
        {"final_20261214-1705", "final_20261214-170609 (3)"},
        {"other_20261214-1705", "other_20261214-1705"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(unusedExportFolder(root.filePath(c.wanted), now), root.filePath(c.used))
            << c.wanted.toStdString();
    put("other_20261214-1705/x");
    EXPECT_EQ(unusedExportFolder(root.filePath("other_20261214-1705"), now),
              root.filePath("other_20261214-170609"))
        << "a default name two runs gave in one minute becomes exact to the second";
}

} // namespace
