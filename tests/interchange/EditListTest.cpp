/*
 * Turns matches and hand-written XML into edit lists and back, and checks what survives. Going
 * out, a board with its events becomes a list through `MatchEditList::fromMatch` and bytes through
 * `EditListXml::write`; coming in, `EditListXml::read` gives a list or a refusal, and `toMatch`
 * gives events on a board that may have gained buttons. The sync offset is added on the way out
 * and taken off on the way in, so both directions need the same value. The helpers build input or
 * reduce results to names and tuples that can be compared.
 */
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "interchange/EditListXml.h"
#include "interchange/ImportSummary.h"
#include "interchange/MatchEditList.h"
#include "interchange/MatchParts.h"
#include "support/LargeMatch.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A busy match: every kind of clip the analyst makes, on the default board.
MatchParts busyMatch()
{
    // The large match brings its own board, events and clock; the presses below are placed after
    // that clock, so they follow the clips already there.
    auto parts = matchPartsOf(largeMatchText(120));
    EXPECT_TRUE(parts);
    MatchParts match = std::move(parts).value();
    // The register works on the loaded events, and the result is copied back into `match` only
    // after the last press and mark.
    MatchRegister reg(match.board);
    reg.loadEvents(match.events);
    Micros t = match.clock;
    reg.press(QStringLiteral("ATT"), t + 1s);
    reg.press(QStringLiteral("GOAL"), t + 2s);
    reg.press(QStringLiteral("ATT"), t + 9s);
    reg.press(QStringLiteral("DEF"), t + 12s);
    // The marks go on the last event, the DEF clip. The note mixes characters that XML must escape
    // with letters outside ASCII, so that both escaping and encoding are exercised.
    reg.setMarks(reg.events().back(), -1, true, QStringLiteral("<press> & \"cover\" — ñ, late"));
    match.events = reg.events();
    match.syncOffset = Micros{2'345'000};
    match.clock = t + 20s; // the DEF clip still runs
    return match;
}

QString withoutDate(QByteArray xml)
{
    // The dot does not match a line break, so the removal stays within the line of the start time
    // and leaves the rest of the document to be compared.
    return QString::fromUtf8(xml).remove(
        QRegularExpression(QStringLiteral("<start_time>.*</start_time>")));
}

// Writes a match, imports the result and writes that again. Comparing the events shows what the
// import keeps; comparing the two documents also catches a difference that the field checks do not
// name.
TEST(EditList, ARoundTripKeepsEveryClipAndWritesTheSameXml)
{
    const MatchParts match = busyMatch();
    const QByteArray first = EditListXml::write(
        MatchEditList::fromMatch(match.board,
                                 match.events,
                                 match.syncOffset,
                                 match.clock,
                                 MatchEditList::sessionStartText(QDateTime::currentDateTime())));
    const auto read = EditListXml::read(first);
    ASSERT_TRUE(read) << read.error().english().toStdString();
    // The import gets the offset that was used for writing, which brings the file's times back to
    // match times. With another offset each start and end below would be shifted.
    const auto imported = MatchEditList::toMatch(read.value(), defaultBoard(), match.syncOffset);
    EXPECT_EQ(imported.skipped(), 0);
    // The clips came from the default board, so every code and label must find its button there.
    // An added button would mean that a name failed to match.
    EXPECT_TRUE(imported.buttonsAdded.empty());
    // This has to stop the test on failure, because the loop uses one index for both lists.
    ASSERT_EQ(imported.events.size(), match.events.size());
    for (std::size_t i = 0; i < match.events.size(); ++i) {
        const TagEvent &before = *match.events[i];
        const TagEvent &after = *imported.events[i];
        EXPECT_EQ(after.category, before.category) << i;
        // Times are compared in whole milliseconds, since the file writes seconds with three
        // decimals, as in 104.345; a finer part of a time need not come back.
        EXPECT_EQ(toWholeMs(after.start), toWholeMs(before.start)) << i;
        // A running clip has no final end, so the file is expected to hold the match time, or the
        // clip's own end if that is later. A closed clip keeps its end.
        const Micros end = before.open ? std::max(before.end, match.clock) : before.end;
        EXPECT_EQ(toWholeMs(after.end), toWholeMs(end)) << i << (before.open ? " (running)" : "");
        // A label that was put on a clip twice is expected back once, at the place of its first
        // use: GOAL, GOAL, COUNTER would become GOAL, COUNTER. The linear search keeps that order,
        // which a sorted set would lose.
        std::vector<QString> labelsBefore;
        for (const Descriptor &d : before.descriptors)
            if (std::find(labelsBefore.begin(), labelsBefore.end(), d.id) == labelsBefore.end())
                labelsBefore.push_back(d.id);
        // Repeats are not filtered here, so a label that the import doubled makes the comparison
        // fail.
        std::vector<QString> labelsAfter;
        for (const Descriptor &d : after.descriptors)
            labelsAfter.push_back(d.id);
        EXPECT_EQ(labelsAfter, labelsBefore) << i;
        EXPECT_EQ(after.rating, before.rating) << i;
        EXPECT_EQ(after.starred, before.starred) << i;
        EXPECT_EQ(after.note, before.note) << i;
    }
    // Written from the imported board and events, with a different session start on purpose. That
    // start is the one difference `withoutDate` has to take out.
    const QByteArray second
        = EditListXml::write(MatchEditList::fromMatch(imported.board,
                                                      imported.events,
                                                      match.syncOffset,
                                                      match.clock,
                                                      QStringLiteral("2027-01-01 09:00")));
    EXPECT_EQ(withoutDate(second), withoutDate(first));
    EXPECT_TRUE(
        first.contains("<free_text>&lt;press&gt; &amp; &quot;cover&quot; — ñ, late</free_text>"));
    // The line break and the eight spaces belong to the expected text, so a change of the writer's
    // indentation fails here even if the elements are right.
    EXPECT_TRUE(first.contains("<group>Rating</group>\n        <text>Needs work</text>"));
    // With the clock of the large match at 90 s, DEF starts at 90 + 12 = 102 s and the match time
    // is 90 + 20 = 110 s. The offset of 2.345 s makes these 104.345 and 112.345.
    EXPECT_TRUE(first.contains("<start>104.345</start>\n      <end>112.345</end>"))
        << "the running clip is written up to the match time, plus the kick-off";
}

// ---- what other programs write

struct Variation
{
    // Serves as the printed parameter and as the prefix of failure messages, so it should tell one
    // case from another.
    const char *what;
    QByteArray xml;
    std::vector<QString> codes;               // the clips' tag names, in order
    std::vector<std::vector<QString>> labels; // each clip's label names
    // One entry for each clip, with an empty string for a clip without a note; the lists are
    // compared whole, so a missing entry fails.
    std::vector<QString> notes;
    // Instances the import leaves out. They must not appear in `codes`, `labels` or `notes`, which
    // describe the imported clips alone.
    int skipped = 0;
    std::optional<Argb> newTagColour; // the colour of the first button the import added
};

// Names the case in the test's name.
void PrintTo(const Variation &variation, std::ostream *out)
{
    *out << variation.what;
}

// Looks the button up before asking for its name, so an id that the board lacks turns into "?" and
// shows up as a plain mismatch in the comparison. A label in a group is named with it, as in
// "Outcome: Goal".
QString nameOf(const Board &board, const QString &id)
{
    return findButton(board, id) ? displayName(board, id) : QStringLiteral("?");
}

// Needs no state of its own: it ties the parameter type to the test body and to the list of cases.
class Variations : public testing::TestWithParam<Variation>
{};

// Runs once for each `Variation`. Ids are translated to display names before comparing, so a case
// can be written with the names an analyst sees, whether the button was on the board or came with
// the import.
TEST_P(Variations, ReadAsTheAnalystExpects)
{
    const Variation &c = GetParam();
    const auto read = EditListXml::read(c.xml);
    ASSERT_TRUE(read) << c.what << ": " << read.error().english().toStdString();
    // An offset of zero leaves the file's seconds as they are, so a start of -4 stays negative and
    // the time limits apply to the numbers written in the case.
    const auto imported = MatchEditList::toMatch(read.value(), defaultBoard(), Micros{0});
    std::vector<QString> codes;
    std::vector<std::vector<QString>> labels;
    std::vector<QString> notes;
    for (const TagEventPtr &event : imported.events) {
        codes.push_back(nameOf(imported.board, event->category));
        // The row is added before the labels are looked at, so a clip without labels still takes
        // its place, and `{{}}` stands for one such clip.
        labels.emplace_back();
        for (const Descriptor &d : event->descriptors)
            labels.back().push_back(nameOf(imported.board, d.id));
        notes.push_back(event->note);
    }
    EXPECT_EQ(codes, c.codes) << c.what;
    EXPECT_EQ(labels, c.labels) << c.what;
    EXPECT_EQ(notes, c.notes) << c.what;
    EXPECT_EQ(imported.skipped(), c.skipped) << c.what;
    // Cases that add no button, or do not care about its colour, leave this unset. The first
    // button the import adds is found under the id TAG1.
    if (c.newTagColour) {
        const ButtonDef *added = findButton(imported.board, QStringLiteral("TAG1"));
        ASSERT_NE(added, nullptr) << c.what;
        // A file gives each channel in 16 bits, and the board holds 8 with full opacity in front.
        // 65535, 35980 and 13107 divided by 257 are 255, 140 and 51, hence 0xFFFF8C33.
        EXPECT_EQ(added->color, *c.newTagColour) << c.what;
    }
    // Added buttons sit on the canvas and cover no other.
    const auto &buttons = imported.board.buttons;
    // The inner loop starts at the first added button or just after `i`, whichever is later. Pairs
    // within the default board are thus left out, and every pair with an added button is checked
    // once. This relies on added buttons standing after the default ones.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = std::max(i + 1, defaultBoard().buttons.size()); j < buttons.size();
             ++j) {
            EXPECT_FALSE(buttons[i].bounds.intersects(buttons[j].bounds))
                << c.what << ": " << buttons[i].name.toStdString() << " and "
                << buttons[j].name.toStdString();
        }
    }
}

// Places `rows` behind the instances, so the reader meets a code's colour only after the clips
// that use the code. Both arguments are pasted in as they are and must already be valid XML.
QByteArray instances(const char *body, const char *rows = "")
{
    return QByteArray("<file><ALL_INSTANCES>") + body + "</ALL_INSTANCES>" + rows + "</file>";
}

// Each case isolates one habit of other programs. Among those with skips, the case of four has a
// decimal comma, a word, an end far beyond a day and 1e999; the case of three has an end before
// its start, a negative start and a missing code. Both finish with a good instance, which shows
// that a bad one does not end the import. The case of three starts expects 0.5, 2629, 3027
// although the file lists them in reverse.
INSTANTIATE_TEST_SUITE_P(
    EditList,
    Variations,
    testing::Values(
        Variation{
            "labels with and without groups, matched to the board regardless of case; a label of a "
            "group is its own button",
            instances("<instance><ID>1</ID><start>12.48</start><end>20.48</end><code>shot</code>"
                      "<label><group>Outcome</group><text>Goal</text></label>"
                      "<label><text>COUNTER</text></label></instance>"),
            {"Shot"},
            {{"Outcome: Goal", "Counter"}},
            {""},
            0,
            std::nullopt},
        Variation{"a code and a label the board lacks, coloured from ROWS",
                  instances("<instance><start>1</start><end>9</end><code>Pressing trap</code>"
                            "<label><text>Left wing</text></label></instance>",
                            "<ROWS><row><code>Pressing trap</code><R>65535</R><G>35980</G>"
                            "<B>13107</B></row></ROWS>"),
                  {"Pressing trap"},
                  {{"Left wing"}},
                  {""},
                  0,
                  0xFFFF8C33},
        Variation{
            "no ROWS: a new tag gets the default colour",
            instances("<instance><start>1</start><end>9</end><code>Build-up</code></instance>"),
            {"Build-up"},
            {{}},
            {""},
            0,
            0xFF1FA3F0},
        Variation{"elements we do not know, anywhere",
                  instances("<instance><ID>1</ID><sort_order>3</sort_order><start>1.5</start>"
                            "<end>4</end><extra><deep><deeper>x</deeper></deep></extra>"
                            "<code>Shot</code><pos_x>12</pos_x></instance>"),
                  {"Shot"},
                  {{}},
                  {""},
                  0,
                  std::nullopt},
        Variation{"Windows line ends and a byte-order mark",
                  QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<file>\r\n"
                             "<ALL_INSTANCES>\r\n<instance>\r\n<start>3</start>\r\n<end>5</end>\r\n"
                             "<code>Shot</code>\r\n<free_text>line one\r\nline two</free_text>\r\n"
                             "</instance>\r\n</ALL_INSTANCES>\r\n</file>\r\n"),
                  {"Shot"},
                  {{}},
                  {"line one\nline two"},
                  0,
                  std::nullopt},
        Variation{"whole-number times and free_text empty or absent",
                  instances("<instance><start>10</start><end>18</end><code>Shot</code>"
                            "<free_text></free_text></instance>"
                            "<instance><start>30</start><end>38</end><code>Shot</code></instance>"),
                  {"Shot", "Shot"},
                  {{}, {}},
                  {"", ""},
                  0,
                  std::nullopt},
        Variation{"two labels of one text in two groups stay two",
                  instances("<instance><start>1</start><end>9</end><code>Shot</code>"
                            "<label><group>Player</group><text>7</text></label>"
                            "<label><group>Zone</group><text>7</text></label></instance>"
                            "<instance><start>11</start><end>19</end><code>Shot</code>"
                            "<label><group>player</group><text>7</text></label></instance>"),
                  {"Shot", "Shot"},
                  {{"Player: 7", "Zone: 7"}, {"Player: 7"}},
                  {"", ""},
                  0,
                  std::nullopt},
        Variation{"clips in the order of their start, whatever the file's order",
                  instances("<instance><start>3027</start><end>3035</end><code>Late</code>"
                            "</instance><instance><start>2629</start><end>2637</end>"
                            "<code>Middle</code></instance><instance><start>.5</start>"
                            "<end>2</end><code>Early</code></instance>"),
                  {"Early", "Middle", "Late"},
                  {{}, {}, {}},
                  {"", "", ""},
                  0,
                  std::nullopt},
        Variation{"an instance whose time is not seconds or lies beyond a day is skipped alone",
                  instances("<instance><start>12,5</start><end>20</end><code>Shot</code>"
                            "</instance><instance><start>abc</start><end>20</end><code>Shot"
                            "</code></instance><instance><start>1</start><end>999999999999.999"
                            "</end><code>Shot</code></instance><instance><start>1e999</start>"
                            "<end>2</end><code>Shot</code></instance><instance><start>40</start>"
                            "<end>48</end><code>Shot</code></instance>"),
                  {"Shot"},
                  {{}},
                  {""},
                  4,
                  std::nullopt},
        Variation{"instances that cannot be clips are skipped and counted",
                  instances("<instance><start>20</start><end>10</end><code>Shot</code></instance>"
                            "<instance><start>-4</start><end>2</end><code>Shot</code></instance>"
                            "<instance><start>4</start><end>8</end></instance>"
                            "<instance><start>40</start><end>48</end><code>Shot</code></instance>"),
                  {"Shot"},
                  {{}},
                  {""},
                  3,
                  std::nullopt}));

// Checks the wording built from the skip reasons. One reason is given without a number of its own,
// while several are each given with their count.
TEST(EditList, TheImportSaysWhatWasSkippedAndWhy)
{
    const auto read = EditListXml::read(
        instances("<instance><start>20</start><end>10</end><code>Shot</code></instance>"
                  "<instance><start>40</start><end>48</end><code>Shot</code></instance>"));
    ASSERT_TRUE(read);
    const auto imported = MatchEditList::toMatch(read.value(), defaultBoard(), Micros{0});
    EXPECT_EQ(importSummary(imported, QStringLiteral("Derby"))(Language::en),
              "Imported 1 clip as Derby; 1 skipped: end before start.");
    // The same import result is worded in the other language, so the summary must keep reasons and
    // counts rather than finished English text.
    EXPECT_EQ(importSummary(imported, QStringLiteral("Derby"))(Language::id),
              "1 klip diimpor sebagai Derby; 1 dilewati: selesai sebelum mulai.");

    // A bad start (12,5) and a bad end (x) fall under one reason and are counted together. 90000
    // is a proper number but exceeds the 86400 seconds of a day, so it gets a reason of its own.
    const auto times = EditListXml::read(
        instances("<instance><start>12,5</start><end>20</end><code>Shot</code></instance>"
                  "<instance><start>1</start><end>x</end><code>Shot</code></instance>"
                  "<instance><start>1</start><end>90000</end><code>Shot</code></instance>"
                  "<instance><start>4</start><end>8</end><code>Shot</code></instance>"));
    ASSERT_TRUE(times);
    const auto skipped = MatchEditList::toMatch(times.value(), defaultBoard(), Micros{0});
    EXPECT_EQ(importSummary(skipped, QStringLiteral("Derby"))(Language::en),
              "Imported 1 clip as Derby; 3 skipped: 2 time not in seconds, 1 time beyond 24 "
              "hours.");
}

// ---- the encodings other tools write

struct Encoded
{
    const char *what;
    QByteArray bytes;
    // The first clip's code as read, or the reason the file is refused.
    QString code;
    // Null means the file must be read and `code` is compared. Otherwise the file must be refused,
    // and this text has to occur in the English message.
    const char *refusal = nullptr;
};

// Encodes by hand so that the byte order is under the test's control on any machine. The mark
// comes first, then each 16-bit unit as two bytes: the euro sign, 0x20AC, becomes AC 20 in
// little-endian order and 20 AC in big-endian order.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    // Goes by code units, not characters; a surrogate pair would be two units, each with its bytes
    // ordered separately, as UTF-16 requires.
    for (const QChar c : text) {
        const auto unit = c.unicode();
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

TEST(EditList, ReadsTheEncodingTheFileDeclares)
{
    // The declaration names UTF-16 without a byte order, so one text serves both orders and only
    // the mark tells them apart.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><file>"
                                       "<ALL_INSTANCES><instance><start>1</start><end>2</end>"
                                       "<code>Défense – 5€</code></instance></ALL_INSTANCES>"
                                       "</file>");
    // The code goes in as raw bytes, with no conversion. That lets a case declare one encoding and
    // carry bytes of another.
    const auto declared = [](const char *encoding, const QByteArray &code) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding
               + "\"?><file><ALL_INSTANCES><instance><start>1</start><end>2</end><code>" + code
               + "</code></instance></ALL_INSTANCES></file>";
    };
    // The literals are split after a hex escape because the escape takes in all hex digits that
    // follow, and the "fe" of "fense" would become part of it. In windows-1252 the bytes E9, 96
    // and 80 are é, an en dash and the euro sign; in ISO-8859-1 BD is ½.
    const Encoded cases[] = {
        {"windows-1252",
         declared("windows-1252",
                  "D\xE9"
                  "fense \x96 5\x80"),
         "Défense – 5€"},
        {"ISO-8859-1",
         declared("ISO-8859-1",
                  "D\xE9"
                  "fense \xBD"),
         "Défense ½"},
        {"UTF-16 LE with its mark", utf16(xml, true), "Défense – 5€"},
        {"UTF-16 BE with its mark", utf16(xml, false), "Défense – 5€"},
        {"UTF-8 declared",
         declared("utf-8",
                  "D\xC3\xA9"
                  "fense"),
         "Défense"},
        {"windows-1252 with a byte it leaves undefined",
         declared("windows-1252",
                  "D\x81"
                  "fense"),
         {},
         "the byte 0x81, which windows-1252 does not define"},
        {"UTF-8 declared, Latin-1 bytes",
         declared("UTF-8",
                  "D\xE9"
                  "fense"),
         {},
         "bytes that are not UTF-8"},
        {"US-ASCII declared, a byte above 127",
         declared("us-ascii",
                  "D\xE9"
                  "fense"),
         {},
         "bytes that are not US-ASCII"},
        {"an encoding Kavrin does not read",
         declared("shift_jis", "Shot"),
         {},
         "declares the encoding shift_jis"},
        {"UTF-16 declared without a mark",
         declared("UTF-16", "Shot"),
         {},
         "UTF-16 but has no byte-order mark"},
    };
    for (const Encoded &c : cases) {
        const auto read = EditListXml::read(c.bytes);
        if (c.refusal) {
            ASSERT_FALSE(read) << c.what;
            // Only a part of the message is looked for, so the sentence around it may change, but
            // the offending byte or encoding has to be named.
            EXPECT_TRUE(read.error().english().contains(QString::fromUtf8(c.refusal)))
                << c.what << ": " << read.error().english().toStdString();
            continue;
        }
        ASSERT_TRUE(read) << c.what << ": " << read.error().english().toStdString();
        // The count is asserted before the first instance is accessed, since an empty list would
        // make that access invalid.
        ASSERT_EQ(read.value().instances.size(), 1u) << c.what;
        EXPECT_EQ(read.value().instances[0].code, c.code) << c.what;
    }
}

// ---- refusals in the window's language

TEST(EditList, EveryRefusalReadsInIndonesianWithoutAnEnglishSentence)
{
    // These instances have no times, which does not matter here: every file built this way is to
    // be refused for its encoding, before its clips count.
    const auto declared = [](const char *encoding, const QByteArray &code) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding
               + "\"?><file><ALL_INSTANCES><instance><code>" + code
               + "</code></instance></ALL_INSTANCES></file>";
    };
    QByteArray many = "<file><ALL_INSTANCES>";
    // The `<=` makes one instance more than the limit, the smallest number that must be refused.
    for (std::size_t i = 0; i <= EditListXml::kMaxInstances; ++i)
        many += "<instance><start>1</start><end>2</end><code>Shot</code></instance>";
    many += "</ALL_INSTANCES></file>";
    // Each file is paired with the one reason it must give, so the order of the reader's checks
    // matters. The oversized file is nothing but spaces and must be refused for its size, not as
    // bad XML; the file with too many instances must stay within the byte limit to reach its own
    // check.
    const std::pair<EditListRefusal::Why, QByteArray> files[] = {
        {EditListRefusal::Why::tooLarge, QByteArray(EditListXml::kMaxBytes + 1, ' ')},
        {EditListRefusal::Why::bytesNotInEncoding, declared("utf-8", "D\xE9")},
        {EditListRefusal::Why::undefinedByte, declared("windows-1252", "D\x81")},
        {EditListRefusal::Why::unknownEncoding, declared("shift_jis", "Shot")},
        {EditListRefusal::Why::utf16WithoutMark, declared("utf-16", "Shot")},
        {EditListRefusal::Why::entities, "<!DOCTYPE file [<!ENTITY a \"b\">]><file/>"},
        {EditListRefusal::Why::tooDeep,
         "<file>" + QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40) + "</file>"},
        {EditListRefusal::Why::tooManyInstances, many},
        {EditListRefusal::Why::notWellFormed, "<file><ALL_INSTANCES></file>"},
    };
    std::vector<EditListRefusal> refusals;
    for (const auto &[why, bytes] : files) {
        const auto read = EditListXml::read(bytes);
        ASSERT_FALSE(read) << static_cast<int>(why);
        EXPECT_EQ(read.error().why, why) << read.error().english().toStdString();
        refusals.push_back(read.error());
    }
    // A directory exists but is no file, which brings about this refusal without special
    // permissions. The directory is removed when the test ends.
    QTemporaryDir dir;
    const auto notAFile = EditListXml::readFile(dir.path());
    ASSERT_FALSE(notAFile);
    EXPECT_EQ(notAFile.error().why, EditListRefusal::Why::notAFile);
    refusals.push_back(notAFile.error());
    // What the machine rarely lets a test bring about: a file root may read, a reader that ends
    // without error and without an element.
    refusals.push_back({EditListRefusal::Why::cannotOpen, {}, {}});
    refusals.push_back({EditListRefusal::Why::noXml, {}, {}});

    // Whole English words that would betray an untranslated part. The word boundaries keep it from
    // matching letters inside an Indonesian word, such as the "is" in "baris".
    static const QRegularExpression english(
        QStringLiteral("\\b(the|is|not|which|does|than|holds|declares|has|file is|opened)\\b"));
    for (const EditListRefusal &refusal : refusals) {
        const QString indonesian = refusal.text()(Language::id);
        SCOPED_TRACE(refusal.english().toStdString());
        EXPECT_FALSE(indonesian.isEmpty());
        // A text equal to the English one would mean that no translation is there; the word search
        // after it catches a sentence that is translated only in part.
        EXPECT_NE(indonesian, refusal.english());
        EXPECT_FALSE(english.match(indonesian).hasMatch()) << indonesian.toStdString();
    }
}

// ---- a file from another tool, in and out again

TEST(EditList, AFileFromAnotherToolComesBackWithItsGroupsTimesOrderAndSessionStart)
{
    // The clips stand in falling order of start, one time has no leading zero, and the labels come
    // with and without a group. Transition and the Player and Zone labels test names that the file
    // has to carry through.
    const QByteArray file
        = "<?xml version=\"1.0\" encoding=\"utf-8\"?><file><SESSION_INFO><start_time>"
          "2025-03-01 19:30:00.000000+0700</start_time></SESSION_INFO><ALL_INSTANCES>"
          "<instance><ID>1</ID><start>3027.2</start><end>3035.2</end><code>Shot</code>"
          "<label><group>Outcome</group><text>Goal</text></label>"
          "<label><group>Player</group><text>7</text></label></instance>"
          "<instance><ID>2</ID><start>2629.04</start><end>2640</end><code>Transition</code>"
          "<label><group>Zone</group><text>7</text></label></instance>"
          "<instance><ID>3</ID><start>.5</start><end>9.25</end><code>Shot</code>"
          "<label><text>Counter</text></label></instance></ALL_INSTANCES></file>";
    const auto first = EditListXml::read(file);
    ASSERT_TRUE(first) << first.error().english().toStdString();
    const auto imported = MatchEditList::toMatch(first.value(), defaultBoard(), Micros{0});
    // The session start is kept as text, with its microseconds and time zone; parsing and
    // formatting it again could change the spelling.
    EXPECT_EQ(imported.sessionStart, "2025-03-01 19:30:00.000000+0700");
    // The clock can be zero because it serves to end running clips, and these clips bring their
    // ends from the file.
    const QByteArray written = EditListXml::write(MatchEditList::fromMatch(
        imported.board, imported.events, Micros{0}, Micros{0}, imported.sessionStart));
    EXPECT_TRUE(written.contains("<start_time>2025-03-01 19:30:00.000000+0700</start_time>"));
    EXPECT_TRUE(written.contains("<group>Outcome</group>\n        <text>Goal</text>"));

    const auto again = EditListXml::read(written);
    ASSERT_TRUE(again) << again.error().english().toStdString();
    using Pairs = std::vector<std::pair<QString, QString>>;
    // Reduces an instance to a tuple, so one comparison covers code, times and labels in order.
    const auto describe = [](const EditInstance &instance) {
        Pairs labels;
        for (const EditLabel &label : instance.labels)
            labels.emplace_back(label.group, label.text);
        return std::tuple{instance.code, instance.start, instance.end, labels};
    };
    const std::vector<EditInstance> &back = again.value().instances;
    ASSERT_EQ(back.size(), 3u);
    // The clip at .5 was third in the file and is first now, as events are put in order of start.
    // Its label has no group, which reads back as an empty one.
    EXPECT_EQ(describe(back[0]),
              std::tuple(QStringLiteral("Shot"), 0.5, 9.25, Pairs{{{}, "Counter"}}));
    // The seconds are compared as doubles without tolerance. This holds because the times are
    // whole milliseconds and are written with enough decimals to parse to the same value.
    EXPECT_EQ(describe(back[1]),
              std::tuple(QStringLiteral("Transition"), 2629.04, 2640.0, Pairs{{"Zone", "7"}}));
    EXPECT_EQ(
        describe(back[2]),
        std::tuple(
            QStringLiteral("Shot"), 3027.2, 3035.2, Pairs{{"Outcome", "Goal"}, {"Player", "7"}}));
}

// Adds enough buttons to need several rows and checks the layout by geometry alone, without fixing
// the place of any one button.
TEST(EditList, NewButtonsFillTheFreeRowsOfTheBoardAndCoverNothing)
{
    QByteArray body;
    // The code repeats every four clips while each Player label is new: 4 codes and 28 labels make
    // the 32 added buttons expected below.
    for (int i = 0; i < 28; ++i)
        body += "<instance><start>" + QByteArray::number(i) + "</start><end>"
                + QByteArray::number(i + 1) + "</end><code>Code " + QByteArray::number(i % 4)
                + "</code><label><group>Player</group><text>" + QByteArray::number(i)
                + "</text></label></instance>";
    const auto read = EditListXml::read(instances(body.constData()));
    ASSERT_TRUE(read);
    const Board board = defaultBoard();
    const auto imported = MatchEditList::toMatch(read.value(), board, Micros{0});
    ASSERT_EQ(imported.buttonsAdded.size(), 32u);
    const auto &buttons = imported.board.buttons;
    // A label's count stands to its right.
    const auto withCount = [](const ButtonDef &button) {
        // Descriptors are widened by 36 to the right before the overlap test, so a button placed
        // over a neighbour's count fails even if the two buttons themselves do not touch.
        return button.kind == ButtonKind::descriptor ? button.bounds.adjusted(0, 0, 36, 0)
                                                     : button.bounds;
    };
    // Starts at the old board's size, where the added buttons begin. The default buttons are not
    // judged for size or place.
    for (std::size_t i = board.buttons.size(); i < buttons.size(); ++i) {
        const QRectF &bounds = buttons[i].bounds;
        EXPECT_LE(bounds.bottom(), 540) << "inside the canvas";
        EXPECT_GE(bounds.width(), 56) << "big enough to read";
        // Runs over the whole board, so a new button is held against the default ones as well as
        // the other new ones; `i == j` leaves out the button itself.
        for (std::size_t j = 0; j < buttons.size(); ++j)
            EXPECT_TRUE(i == j || !withCount(buttons[i]).intersects(withCount(buttons[j])))
                << displayName(buttons[i]).toStdString() << " covers "
                << displayName(buttons[j]).toStdString();
    }
}

} // namespace
