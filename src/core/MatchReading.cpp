/*
 * Reads a stored match into everything the window needs to take it over, and words the notices
 * about what was lost. readStoredMatch() turns the store's failures into a problem and passes the
 * text to readText(), which parses, restores, builds the register and encodes the text to be
 * saved; a text with broken UTF-8 gets a second try. The notices are functions of a file name or a
 * language, so the wording is made only when it is asked for.
 */
#include "core/MatchReading.h"

#include "core/CoreTexts.h"
#include "core/MatchStore.h"

#include <QStringList>
#include <QUtf8StringView>

#include <algorithm>

namespace {

// The match in a file's text as far as it can be read, or why none of it can.
MatchReading readText(std::string_view text, const QString &matchId)
{
    MatchReading reading;
    const auto file = MatchFile::parse(text);
    if (!file) {
        // Parsed a second time on this failure path alone, to tell JSON that is no match file from
        // text that is not JSON at all.
        reading.problem = parseJsonText(text) ? MatchReading::Problem::notMatchFile
                                              : MatchReading::Problem::notJson;
        return reading;
    }
    auto restored = file->restore();
    if (!restored) {
        reading.problem = MatchReading::Problem::boardUnreadable;
        return reading;
    }
    reading.match = std::move(restored).value();
    RestoredMatch &match = *reading.match;
    // Has to look before loadRegister(), which clears the open flag on these same shared clips.
    reading.clipsSwitchedOff = std::any_of(match.events.begin(),
                                           match.events.end(),
                                           [](const TagEventPtr &event) { return event->open; });
    // The register changes the clips it switches off, so the cache and the encoded text come after
    // it and show their final state.
    match.loadRegister();
    match.clipTexts.remember(match.events);
    MatchFile::encodeInto(reading.snapshotText,
                          {match.board,
                           match.events,
                           match.clock,
                           match.syncOffset,
                           match.videoPath,
                           &match.clipTexts,
                           matchId});
    // Written once so that its pages are mapped here rather than on the UI thread.
    reading.spareText.assign(
        std::max(reading.snapshotText.capacity(), MatchFile::encodedSizeHint(match.events.size())),
        '\0');
    reading.spareText.clear();
    return reading;
}

Tr problemText(MatchReading::Problem problem)
{
    using P = MatchReading::Problem;
    // Without a default the compiler can warn when a new problem has no case here; `none` and
    // notMatchFile both end at the return below the switch.
    switch (problem) {
    case P::cannotOpen:
        return CoreTexts::readCannotOpen;
    case P::tooLarge:
        return CoreTexts::readTooLarge;
    case P::notJson:
        return CoreTexts::readNotJson;
    case P::boardUnreadable:
        return CoreTexts::readBoardUnreadable;
    case P::none:
    case P::notMatchFile:
        break;
    }
    return CoreTexts::readNotMatchFile;
}

// "2 tags left out, its video left out" in one language.
QString leftOutText(const LeftOut &leftOut, Language language)
{
    QStringList parts;
    if (leftOut.events > 0)
        parts << CoreTexts::tagsLeftOut.in(language, leftOut.events);
    if (leftOut.buttons > 0)
        parts << CoreTexts::buttonsLeftOut.in(language, leftOut.buttons);
    if (leftOut.stillParts > 0)
        parts << CoreTexts::drawingPartsLeftOut.in(language, leftOut.stillParts);
    if (leftOut.videoPath)
        parts << CoreTexts::videoLeftOut.in(language);
    if (leftOut.times)
        parts << CoreTexts::timesLeftOut.in(language);
    if (leftOut.text)
        parts << CoreTexts::textReplaced.in(language);
    // Empty when nothing was left out; mustKeepAside() is false for such a match.
    return parts.join(QStringLiteral(", "));
}

} // namespace

MatchReading readStoredMatch(const MatchStore &store, const QString &matchId)
{
    const StoredText stored = store.read();
    switch (stored.status) {
    case StoredText::Status::missing:
        // No file is no failure: a default reading has neither match nor problem, so nothing is
        // kept aside.
        return {};
    case StoredText::Status::cannotOpen:
        return {std::nullopt, MatchReading::Problem::cannotOpen, {}, {}, false};
    case StoredText::Status::tooLarge:
        return {std::nullopt, MatchReading::Problem::tooLarge, {}, {}, false};
    case StoredText::Status::read:
        break;
    }
    MatchReading reading = readText(stored.text, matchId);
    // One stray byte in a note must not cost the match: read it again with the bytes that are not
    // UTF-8 replaced, and say so.
    if (reading.problem == MatchReading::Problem::notJson
        && !QUtf8StringView(stored.text).isValidUtf8()) {
        // Decoding to QString puts a replacement character where bytes are not valid UTF-8, and
        // encoding again yields valid text. The array must outlive the readText() call below,
        // which only gets a view of it.
        const QByteArray repaired
            = QString::fromUtf8(stored.text.data(), static_cast<qsizetype>(stored.text.size()))
                  .toUtf8();
        MatchReading again
            = readText(std::string_view(repaired.constData(), repaired.size()), matchId);
        if (again.match) {
            again.match->leftOut.text = true;
            return again;
        }
    }
    // If the repaired text gave no match either, the first reading and its notJson problem stand.
    return reading;
}

std::function<LocalText(const QString &)> MatchReading::keptAsideNotice() const
{
    if (match) {
        // The counts and flags are copied into the function, so the notice still works after the
        // reading is gone.
        return [leftOut = match->leftOut](const QString &fileName) -> LocalText {
            return [leftOut, fileName](Language language) {
                return fillPlaceholders(
                    CoreTexts::keptPartlyRead.in(language),
                    {{"reason", leftOutText(leftOut, language)}, {"file", fileName}});
            };
        };
    }
    return [reason = problemText(problem)](const QString &fileName) -> LocalText {
        return [reason, fileName](Language language) {
            return fillPlaceholders(CoreTexts::keptUnreadable.in(language),
                                    {{"reason", reason.in(language)}, {"file", fileName}});
        };
    };
}

LocalText MatchReading::buttonsAddedText() const
{
    if (!match || match->buttonsAdded.empty())
        return {};
    // The ids serve as names here, because restore() names each button it adds after its id.
    const QStringList ids(match->buttonsAdded.begin(), match->buttonsAdded.end());
    const auto count = static_cast<long long>(ids.size());
    const QString names = ids.join(QStringLiteral(", "));
    return [count, names](Language language) {
        return fillPlaceholders(CoreTexts::buttonsAdded.in(language, count), {{"names", names}});
    };
}
