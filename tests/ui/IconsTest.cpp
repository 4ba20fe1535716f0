// Every icon the program draws is a glyph of the icon font built into it: a code point the font
// lacks draws nothing, and a button shows an empty space where its icon should be.
#include "app/ui/Icons.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Looks up the character of each listed icon in the metrics of the icon font and reports the
// missing ones by name. The font family is confirmed first, because lookups in a substitute font
// would prove nothing. An icon is covered only once it has a row in the table, so a new one has to
// be added here.
TEST(Icons, EveryGlyphIsInTheBuiltInFont)
{
    const QFontMetrics metrics(Icons::font(18));
    // QFontInfo tells which font was really found, while QFont would repeat the family that was
    // asked for. The assertion ends the test here, before a wrong font can fill the output with
    // misleading failures.
    ASSERT_EQ(QFontInfo(Icons::font(18)).family(), "Material Design Icons")
        << "the built-in font, not a fallback face";
    // The name is there only for the failure message, since the glyph itself would be unreadable
    // in a log.
    const std::pair<const char *, QString> glyphs[] = {
        {"play", Icons::play()},
        {"pause", Icons::pause()},
        {"allOff", Icons::allOff()},
        {"reset", Icons::reset()},
        {"view", Icons::view()},
        {"keyboard", Icons::keyboard()},
        {"video", Icons::video()},
        {"record", Icons::record()},
        {"stop", Icons::stop()},
        {"exportClips", Icons::exportClips()},
        {"exportRegister", Icons::exportRegister()},
        {"star", Icons::star()},
        {"starOutline", Icons::starOutline()},
        {"good", Icons::good()},
        {"goodOutline", Icons::goodOutline()},
        {"needsWork", Icons::needsWork()},
        {"needsWorkOutline", Icons::needsWorkOutline()},
        {"more", Icons::more()},
        {"note", Icons::note()},
        {"chevronDown", Icons::chevronDown()},
        {"chevronUp", Icons::chevronUp()},
        {"chevronLeft", Icons::chevronLeft()},
        {"chevronRight", Icons::chevronRight()},
        {"close", Icons::close()},
        {"lock", Icons::lock()},
        {"deleteIcon", Icons::deleteIcon()},
        {"mark", Icons::mark()},
        {"zoomIn", Icons::zoomIn()},
        {"zoomOut", Icons::zoomOut()},
        {"duplicate", Icons::duplicate()},
        {"importFile", Icons::importFile()},
        {"exportFile", Icons::exportFile()},
        {"plus", Icons::plus()},
        {"image", Icons::image()},
        {"tagOutline", Icons::tagOutline()},
        {"testTube", Icons::testTube()},
        {"openMatch", Icons::openMatch()},
        {"matches", Icons::matches()},
        {"search", Icons::search()},
        {"rename", Icons::rename()},
        {"history", Icons::history()},
        {"reel", Icons::reel()},
        {"draw", Icons::draw()},
        {"pick", Icons::pick()},
        {"arrow", Icons::arrow()},
        {"curvedArrow", Icons::curvedArrow()},
        {"line", Icons::line()},
        {"pen", Icons::pen()},
        {"ellipse", Icons::ellipse()},
        {"zone", Icons::zone()},
        {"spotlight", Icons::spotlight()},
        {"text", Icons::text()},
        {"done", Icons::done()},
    };
    // front() takes the first QChar, so each string must hold at least one. A failed expectation
    // does not stop the loop, and one run lists every missing icon.
    for (const auto &[name, glyph] : glyphs)
        EXPECT_TRUE(metrics.inFont(glyph.front())) << name;
}

} // namespace
