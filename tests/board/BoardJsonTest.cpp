/*
 * Checks how a board is written to JSON and read back. Writing gives the members in a fixed order;
 * reading fills in defaults for optional members, brings numbers into range and refuses the whole
 * board with a message when a member has the wrong type or a required one is missing. Most cases
 * start from the default board's JSON, change a few members and read the result.
 */
#include "board/BoardJson.h"
#include "board/DefaultBoard.h"

#include <gtest/gtest.h>

namespace {

// The first button of the default board is SHOT, which the expected text below spells out.
Json buttonJson()
{
    return buttonToJson(defaultBoard().buttons.front());
}

// Builds the JSON anew for each call, so a change made for one case cannot leak into the next.
Json boardJsonWith(const std::function<void(Json &)> &change)
{
    Json board = boardToJson(defaultBoard());
    change(board);
    return board;
}

TEST(BoardJson, WritesButtonsWithEveryMemberInOrder)
{
    // Compared as text, since the order of the members is part of what is checked. An absent group
    // is written as null rather than left out, and the color as an unsigned decimal number:
    // 4294937658 is 0xFFFF8C3A.
    EXPECT_EQ(dumpCompact(buttonJson()),
              R"({"id":"SHOT","name":"Shot","kind":"category","mode":"auto","preMs":5000,)"
              R"("postMs":3000,"exclusionGroup":null,"autoAdd":false,"key":115,"x":24.0,"y":24.0,)"
              R"("w":200.0,"h":96.0,"color":4294937658,"shape":"rect","font":"large"})");
    const Json board = boardToJson(defaultBoard());
    std::vector<std::string> keys;
    for (const auto &[key, value] : board.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "format", "version", "name", "background", "color", "imagePath", "buttons"}));
    EXPECT_EQ(board["format"], "kavrin-board");
    EXPECT_EQ(board["version"], 1);
    EXPECT_EQ(board["imagePath"], nullptr);
    // The key of H1 needs more than 32 bits, so it would lose its upper part if it were written
    // through a 32-bit type.
    EXPECT_EQ(board["buttons"][17]["key"], 0x100000801u);
    EXPECT_EQ(board["buttons"][1]["exclusionGroup"], "phase");
}

TEST(BoardJson, RoundTripsEveryField)
{
    // The changes cover what the default board lacks: a name outside ASCII, a picture, other
    // shapes and fonts, and a button without a key.
    Board board = defaultBoard();
    board.name = "Throw-ins ñ";
    board.background = BoardBackground::image;
    board.imagePath = "/pictures/pitch.png";
    board.buttons[3].shape = ButtonShape::triangleRight;
    board.buttons[3].font = FontPreset::huge;
    // The blanks have to survive. Group names are trimmed when they are compared, not when they
    // are stored.
    board.buttons[3].exclusionGroup = "  spaced ";
    // These fractions are exact in binary, so the comparison of whole boards below needs no
    // tolerance.
    board.buttons[3].bounds = QRectF(1.25, 2.5, 100.75, 40.125);
    board.buttons[4].key.reset();
    // Goes through indented text and the parser, not just through the Json value, so escaping and
    // the printing of numbers are covered too.
    const auto back = boardFromJson(parseJsonText(dumpIndented(boardToJson(board))).value());
    ASSERT_TRUE(back) << back.error().english().toStdString();
    EXPECT_EQ(back.value(), board);
}

TEST(BoardJson, FillsDefaultsForOptionalMembers)
{
    // The board has just its format and buttons, and the button just the members it cannot do
    // without. Even the version may be absent.
    const Json board = Json::parse(R"({"format":"kavrin-board","buttons":[
        {"id":"X","name":"X","kind":"descriptor","x":1,"y":2,"w":3,"h":4,"color":-1}]})");
    const auto read = boardFromJson(board);
    ASSERT_TRUE(read) << read.error().english().toStdString();
    EXPECT_EQ(read.value().name, "Coding board");
    EXPECT_EQ(read.value().background, BoardBackground::plain);
    EXPECT_EQ(read.value().color, 0xFF7F7F7Fu);
    EXPECT_FALSE(read.value().imagePath);
    const ButtonDef &button = read.value().buttons.at(0);
    EXPECT_EQ(button.mode, CaptureMode::automatic);
    EXPECT_EQ(button.preMs.count(), 5000);
    EXPECT_EQ(button.postMs.count(), 3000);
    EXPECT_FALSE(button.autoAdd);
    EXPECT_FALSE(button.key);
    EXPECT_EQ(button.shape, ButtonShape::rect);
    EXPECT_EQ(button.font, FontPreset::medium);
    EXPECT_EQ(button.color, 0xFFFFFFFFu) << "the low 32 bits of -1";
}

TEST(BoardJson, TruncatesAndSaturatesNumbers)
{
    const auto read = boardFromJson(boardJsonWith([](Json &b) {
        // Another version number does not make the board unreadable.
        b["version"] = 7;
        // This is 2^32 above 0x11223344. The color keeps the low 32 bits, so the excess drops out;
        // holding it at the maximum would give white instead.
        b["color"] = 4294967296.0 + 0x11223344;
        // Fractions are cut off, not rounded: 1999.9 ms is read as 1999 and key 97.7 as 97.
        b["buttons"][0]["preMs"] = 1999.9;
        b["buttons"][0]["postMs"] = 1e300;
        b["buttons"][0]["key"] = 97.7;
    }));
    ASSERT_TRUE(read) << read.error().english().toStdString();
    EXPECT_EQ(read.value().color, 0x11223344u);
    EXPECT_EQ(read.value().buttons[0].preMs.count(), 1999);
    EXPECT_EQ(read.value().buttons[0].postMs.count(), 1'000'000'000'000)
        << "limited, so times cannot overflow";
    EXPECT_EQ(read.value().buttons[0].key, KeyId{97});
}

TEST(BoardJson, RefusesTheWholeBoardOnAnyBadMember)
{
    struct Case
    {
        const char *what;
        std::function<void(Json &)> change;
        const char *error;
    };
    // Each row spoils one member of a valid board and names the exact message. Buttons are counted
    // from 1 in messages, so index 2 is reported as "Button 3". A color is required of a button,
    // although the board's own color has a default.
    const Case cases[] = {
        {"other format", [](Json &b) { b["format"] = "board"; }, "Not a Kavrin board file"},
        {"no format", [](Json &b) { b.erase("format"); }, "Not a Kavrin board file"},
        {"no buttons", [](Json &b) { b.erase("buttons"); }, "\"buttons\" is missing"},
        {"buttons not a list",
         [](Json &b) { b["buttons"] = Json::object(); },
         "\"buttons\" is not a list"},
        {"button not an object",
         [](Json &b) { b["buttons"][2] = 5; },
         "Button 3: is not an object"},
        {"name a number", [](Json &b) { b["name"] = 5; }, "\"name\" is not a text"},
        {"unknown background",
         [](Json &b) { b["background"] = "grass"; },
         "\"background\" is not a board background: \"grass\""},
        {"kind tag",
         [](Json &b) { b["buttons"][0]["kind"] = "tag"; },
         "Button 1: \"kind\" is not a button kind: \"tag\""},
        {"no x", [](Json &b) { b["buttons"][1].erase("x"); }, "Button 2: \"x\" is missing"},
        {"no color",
         [](Json &b) { b["buttons"][1].erase("color"); },
         "Button 2: \"color\" is missing"},
        {"no id", [](Json &b) { b["buttons"][1].erase("id"); }, "Button 2: \"id\" is missing"},
        {"no kind",
         [](Json &b) { b["buttons"][1].erase("kind"); },
         "Button 2: \"kind\" is missing"},
        {"w a text",
         [](Json &b) { b["buttons"][1]["w"] = "NaN"; },
         "Button 2: \"w\" is not a number"},
        {"preMs a text",
         [](Json &b) { b["buttons"][1]["preMs"] = "Infinity"; },
         "Button 2: \"preMs\" is not a number"},
        {"autoAdd a number",
         [](Json &b) { b["buttons"][1]["autoAdd"] = 1; },
         "Button 2: \"autoAdd\" is not true or false"},
        {"shape unknown",
         [](Json &b) { b["buttons"][1]["shape"] = "hexagon"; },
         "Button 2: \"shape\" is not a button shape: \"hexagon\""},
        {"group a number",
         [](Json &b) { b["buttons"][1]["exclusionGroup"] = 3; },
         "Button 2: \"exclusionGroup\" is not a text"},
    };
    for (const Case &c : cases) {
        // One bad button refuses the board as a whole; skipping it would open a board with a
        // button quietly gone.
        const auto read = boardFromJson(boardJsonWith(c.change));
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error().english(), QString::fromUtf8(c.error)) << c.what;
    }
    // Valid JSON of the wrong kind, a list or a bare text, has to come back as an error as well,
    // before any member is looked up.
    EXPECT_FALSE(boardFromJson(Json::array()));
    EXPECT_FALSE(buttonFromJson(Json("button")));
}

TEST(BoardJson, AcceptsNullWhereAMemberMayBeAbsent)
{
    // For these members null means the same as leaving them out: the name falls back to its
    // default and the button has no key.
    const auto read = boardFromJson(boardJsonWith([](Json &b) {
        b["name"] = nullptr;
        b["color"] = nullptr;
        b["background"] = nullptr;
        b["buttons"][0]["autoAdd"] = nullptr;
        b["buttons"][0]["key"] = nullptr;
    }));
    ASSERT_TRUE(read) << read.error().english().toStdString();
    EXPECT_EQ(read.value().name, "Coding board");
    EXPECT_FALSE(read.value().buttons[0].key);
}

} // namespace
