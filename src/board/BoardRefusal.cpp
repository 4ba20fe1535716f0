/*
 * Turns a BoardRefusal into a sentence in the language asked for. The kind picks a fixed text,
 * except for faults in a member or a button, where inWords builds the sentence from an optional
 * button prefix and the text for the flaw. Nothing is worded until the function returned by text()
 * is called with a language, so one refusal can be shown in several.
 */
#include "board/BoardRefusal.h"

namespace {

namespace Texts {
constexpr Tr unreadable{"the file could not be read", "berkas tidak dapat dibaca"};
constexpr Tr notJson{"the file is not valid JSON", "berkas bukan JSON yang sah"};
constexpr Tr notObject{"the file does not hold a JSON object", "berkas tidak berisi objek JSON"};
constexpr Tr notBoardFile{"Not a Kavrin board file", "Bukan berkas papan Kavrin"};
// Ends in a space because the rest of the sentence is appended directly to it.
constexpr Tr button{"Button {n}: ", "Tombol {n}: "};
constexpr Tr buttonNotObject{"is not an object", "bukan objek"};
constexpr Tr missing{"\"{member}\" is missing", "\"{member}\" tidak ada"};
constexpr Tr notText{"\"{member}\" is not a text", "\"{member}\" bukan teks"};
constexpr Tr notNumber{"\"{member}\" is not a number", "\"{member}\" bukan angka"};
constexpr Tr notFlag{"\"{member}\" is not true or false", "\"{member}\" bukan true atau false"};
constexpr Tr notList{"\"{member}\" is not a list", "\"{member}\" bukan daftar"};
// The names in braces must match the keys that inWords passes, in both languages.
constexpr Tr unknownValue{"\"{member}\" is not a {expected}: \"{value}\"",
                          "\"{member}\" bukan {expected} yang dikenal: \"{value}\""};
} // namespace Texts

Tr flawText(BoardRefusal::Flaw flaw)
{
    switch (flaw) {
    case BoardRefusal::Flaw::missing:
        return Texts::missing;
    case BoardRefusal::Flaw::notText:
        return Texts::notText;
    case BoardRefusal::Flaw::notNumber:
        return Texts::notNumber;
    case BoardRefusal::Flaw::notFlag:
        return Texts::notFlag;
    case BoardRefusal::Flaw::notList:
        return Texts::notList;
    case BoardRefusal::Flaw::unknownValue:
        return Texts::unknownValue;
    }
    // Reached only by a value outside the enumerators.
    return Texts::missing;
}

QString inWords(const BoardRefusal &refusal, Language language)
{
    switch (refusal.kind) {
    case BoardRefusal::Kind::unreadable:
        return Texts::unreadable.in(language);
    case BoardRefusal::Kind::notJson:
        return Texts::notJson.in(language);
    case BoardRefusal::Kind::notObject:
        return Texts::notObject.in(language);
    case BoardRefusal::Kind::notBoardFile:
        return Texts::notBoardFile.in(language);
    // These two kinds may need the button's number, so they leave the switch and are put together
    // below.
    case BoardRefusal::Kind::member:
    case BoardRefusal::Kind::buttonNotObject:
        break;
    }
    // Button 0 is the board itself and gets no prefix.
    const QString where = refusal.button > 0 ? fillPlaceholders(
                              Texts::button.in(language), {{"n", QString::number(refusal.button)}})
                                             : QString();
    if (refusal.kind == BoardRefusal::Kind::buttonNotObject)
        return where + Texts::buttonNotObject.in(language);
    // With button 3, member "shape" and value "hexagon", the English text reads: Button 3: "shape"
    // is not a button shape: "hexagon". Flaws other than unknownValue have no place for the
    // expected sort or the value, so those stay unseen.
    return where
           + fillPlaceholders(flawText(refusal.flaw).in(language),
                              {{"member", refusal.member},
                               {"expected", refusal.expected.in(language)},
                               {"value", refusal.value}});
}

} // namespace

LocalText BoardRefusal::text() const
{
    // Captures a copy of the refusal, so the returned function may outlive the object it came
    // from.
    return [refusal = *this](Language language) {
        return inWords(refusal, language);
    };
}
