/*
 * Chooses the sentence for a refusal and fills in what it needs, either from the stored detail or
 * from the reader's own limits. The result is a function of the language, so the choice of
 * language waits until the text is shown.
 */
#include "interchange/EditListRefusal.h"

#include "interchange/EditListXml.h"
#include "interchange/InterchangeTexts.h"

LocalText EditListRefusal::text() const
{
    namespace T = InterchangeTexts::Refusal;
    switch (why) {
    case Why::notAFile:
        return localText(T::notAFile);
    case Why::cannotOpen:
        return localText(T::cannotOpen);
    case Why::tooLarge:
        return localText(T::tooLarge);
    case Why::bytesNotInEncoding:
        return localText(T::bytesNotInEncoding, {{"encoding", detail}});
    case Why::undefinedByte:
        return localText(T::undefinedByte, {{"byte", detail}});
    case Why::unknownEncoding:
        return localText(T::unknownEncoding, {{"encoding", detail}});
    case Why::utf16WithoutMark:
        return localText(T::utf16WithoutMark);
    case Why::entities:
        return localText(T::entities);
    case Why::tooDeep:
        // Taken from the constant the reader checks, so the sentence follows when the limit
        // changes.
        return localText(T::tooDeep, {{"depth", QString::number(EditListXml::kMaxDepth)}});
    case Why::tooManyInstances:
        return localText(T::tooManyInstances,
                         {{"count", QString::number(EditListXml::kMaxInstances)}});
    case Why::noXml:
        return localText(T::noXml);
    case Why::notWellFormed:
        // The one reason whose sentence depends on the language beyond its translation, so it is
        // built below.
        break;
    }
    // The strings are captured by value, so the returned text stays valid after this refusal is
    // gone.
    return [line = detail, words = readerWords](Language language) {
        const QString sentence = fillPlaceholders(T::notWellFormed.in(language), {{"line", line}});
        // The reader's own words are English; they help on the command line only.
        return language == Language::en && !words.isEmpty() ? fillPlaceholders(
                   T::notWellFormedBecause.in(language), {{"line", line}, {"words", words}})
                                                            : sentence;
    };
}
