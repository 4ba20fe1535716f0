#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "interchange/EditListXml.h"
#include "interchange/ImportSummary.h"
#include "interchange/MatchEditList.h"
#include "interchange/MatchParts.h"
#include "support/LargeMatch.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A busy match: every kind of clip the analyst makes, on the default board.
MatchParts busyMatch()
{
    auto parts = matchPartsOf(largeMatchText(120));
    EXPECT_TRUE(parts);
    MatchParts match = std::move(parts).value();
    MatchRegister reg(match.board);
    reg.loadEvents(match.events);
    Micros t = match.clock;
    reg.press(QStringLiteral("ATT"), t + 1s);
    reg.press(QStringLiteral("GOAL"), t + 2s);
    reg.press(QStringLiteral("ATT"), t + 9s);
    reg.press(QStringLiteral("DEF"), t + 12s);
    reg.setMarks(reg.events().back(), -1, true, QStringLiteral("<press> & \"cover\" — ñ, late"));
    match.events = reg.events();
    match.syncOffset = Micros{2'345'000};
    match.clock = t + 20s; // the DEF clip still runs
    return match;
}

QString withoutDate(QByteArray xml)
{
    return QString::fromUtf8(xml).remove(
        QRegularExpression(QStringLiteral("<start_time>.*</start_time>")));
}

TEST(EditList, ARoundTripKeepsEveryClipAndWritesTheSameXml)
{
    const MatchParts match = busyMatch();
    const QByteArray first = EditListXml::write(MatchEditList::fromMatch(
        match.board, match.events, match.syncOffset, match.clock, QDateTime::currentDateTime()));
    const auto read = EditListXml::read(first);
    ASSERT_TRUE(read) << read.error().toStdString();
    const auto imported = MatchEditList::toMatch(read.value(), defaultBoard(), match.syncOffset);
    EXPECT_EQ(imported.skipped(), 0);
    EXPECT_TRUE(imported.buttonsAdded.empty());
    ASSERT_EQ(imported.events.size(), match.events.size());
    for (std::size_t i = 0; i < match.events.size(); ++i) {
        const TagEvent &before = *match.events[i];
        const TagEvent &after = *imported.events[i];
        EXPECT_EQ(after.category, before.category) << i;
        EXPECT_EQ(toWholeMs(after.start), toWholeMs(before.start)) << i;
        const Micros end = before.open ? std::max(before.end, match.clock) : before.end;
        EXPECT_EQ(toWholeMs(after.end), toWholeMs(end)) << i << (before.open ? " (running)" : "");
        std::vector<QString> labelsBefore;
        for (const Descriptor &d : before.descriptors)
            if (std::find(labelsBefore.begin(), labelsBefore.end(), d.id) == labelsBefore.end())
                labelsBefore.push_back(d.id);
        std::vector<QString> labelsAfter;
        for (const Descriptor &d : after.descriptors)
            labelsAfter.push_back(d.id);
        EXPECT_EQ(labelsAfter, labelsBefore) << i;
        EXPECT_EQ(after.rating, before.rating) << i;
        EXPECT_EQ(after.starred, before.starred) << i;
        EXPECT_EQ(after.note, before.note) << i;
    }
    const QByteArray second
        = EditListXml::write(MatchEditList::fromMatch(imported.board,
                                                      imported.events,
                                                      match.syncOffset,
                                                      match.clock,
                                                      QDateTime(QDate(2027, 1, 1), QTime(9, 0))));
    EXPECT_EQ(withoutDate(second), withoutDate(first));
    EXPECT_TRUE(
        first.contains("<free_text>&lt;press&gt; &amp; &quot;cover&quot; — ñ, late</free_text>"));
    EXPECT_TRUE(first.contains("<group>Rating</group>\n        <text>Needs work</text>"));
    EXPECT_TRUE(first.contains("<start>104.345</start>\n      <end>112.345</end>"))
        << "the running clip is written up to the match time, plus the kick-off";
}

// ---- what other programs write

struct Variation
{
    const char *what;
    QByteArray xml;
    std::vector<QString> codes;               // the clips' tag names, in order
    std::vector<std::vector<QString>> labels; // each clip's label names
    std::vector<QString> notes;
    int skipped = 0;
    std::optional<Argb> newTagColour; // the colour of the first button the import added
};

// Names the case in the test's name.
void PrintTo(const Variation &variation, std::ostream *out)
{
    *out << variation.what;
}

QString nameOf(const Board &board, const QString &id)
{
    const ButtonDef *button = findButton(board, id);
    return button ? button->name : QStringLiteral("?");
}

class Variations : public testing::TestWithParam<Variation>
{};

TEST_P(Variations, ReadAsTheAnalystExpects)
{
    const Variation &c = GetParam();
    const auto read = EditListXml::read(c.xml);
    ASSERT_TRUE(read) << c.what << ": " << read.error().toStdString();
    const auto imported = MatchEditList::toMatch(read.value(), defaultBoard(), Micros{0});
    std::vector<QString> codes;
    std::vector<std::vector<QString>> labels;
    std::vector<QString> notes;
    for (const TagEventPtr &event : imported.events) {
        codes.push_back(nameOf(imported.board, event->category));
        labels.emplace_back();
        for (const Descriptor &d : event->descriptors)
            labels.back().push_back(nameOf(imported.board, d.id));
        notes.push_back(event->note);
    }
    EXPECT_EQ(codes, c.codes) << c.what;
    EXPECT_EQ(labels, c.labels) << c.what;
    EXPECT_EQ(notes, c.notes) << c.what;
    EXPECT_EQ(imported.skipped(), c.skipped) << c.what;
    if (c.newTagColour) {
        const ButtonDef *added = findButton(imported.board, QStringLiteral("TAG1"));
        ASSERT_NE(added, nullptr) << c.what;
        EXPECT_EQ(added->color, *c.newTagColour) << c.what;
    }
    // Added buttons sit on the canvas and cover no other.
    const auto &buttons = imported.board.buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = std::max(i + 1, defaultBoard().buttons.size()); j < buttons.size();
             ++j) {
            EXPECT_FALSE(buttons[i].bounds.intersects(buttons[j].bounds))
                << c.what << ": " << buttons[i].name.toStdString() << " and "
                << buttons[j].name.toStdString();
        }
    }
}

QByteArray instances(const char *body, const char *rows = "")
{
    return QByteArray("<file><ALL_INSTANCES>") + body + "</ALL_INSTANCES>" + rows + "</file>";
}

INSTANTIATE_TEST_SUITE_P(
    EditList,
    Variations,
    testing::Values(
        Variation{
            "labels with and without groups, matched to the board regardless of case",
            instances("<instance><ID>1</ID><start>12.48</start><end>20.48</end><code>shot</code>"
                      "<label><group>Outcome</group><text>Goal</text></label>"
                      "<label><text>COUNTER</text></label></instance>"),
            {"Shot"},
            {{"Goal", "Counter"}},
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

TEST(EditList, TheImportSaysWhatWasSkippedAndWhy)
{
    const auto read = EditListXml::read(
        instances("<instance><start>20</start><end>10</end><code>Shot</code></instance>"
                  "<instance><start>40</start><end>48</end><code>Shot</code></instance>"));
    ASSERT_TRUE(read);
    const auto imported = MatchEditList::toMatch(read.value(), defaultBoard(), Micros{0});
    EXPECT_EQ(importSummary(imported, QStringLiteral("Derby"))(Language::en),
              "Imported 1 clip as Derby; 1 skipped: end before start.");
    EXPECT_EQ(importSummary(imported, QStringLiteral("Derby"))(Language::id),
              "1 klip diimpor sebagai Derby; 1 dilewati: selesai sebelum mulai.");
}

} // namespace
