/*
 * Resolves two-language texts and fills their {name} placeholders. The localText overloads return
 * closures that hold the text and its values, so each call builds the string anew in the language
 * asked for.
 */
#include "app/Tr.h"

#include <vector>

QString PluralTr::in(Language language, long long n) const
{
    // In English only 1 takes enOne; 0 and 2 take enOther.
    const char *form = language == Language::id ? id : (n == 1 ? enOne : enOther);
    return fillPlaceholders(QString::fromUtf8(form), {{"n", QString::number(n)}});
}

QString fillPlaceholders(QString text, Placeholders values)
{
    for (const auto &[name, value] : values)
        text.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    return text;
}

LocalText localText(Tr text)
{
    return [text](Language language) {
        return text.in(language);
    };
}

LocalText localText(Tr text, Placeholders values)
{
    // An initializer_list does not own its elements, so they are copied into a vector that lives
    // as long as the closure.
    std::vector<std::pair<const char *, QString>> captured(values.begin(), values.end());
    return [text, captured](Language language) {
        QString result = text.in(language);
        for (const auto &[name, value] : captured)
            result = fillPlaceholders(result, {{name, value}});
        return result;
    };
}

LocalText localText(Tr text, const char *key, LocalText part, Placeholders values)
{
    const LocalText filled = localText(text, values);
    // key is held as a bare pointer and must outlive the closure, as a string literal does.
    return [filled, key, part](Language language) {
        return fillPlaceholders(filled(language), {{key, part(language)}});
    };
}

LocalText localText(PluralTr text, long long n)
{
    return [text, n](Language language) {
        return text.in(language, n);
    };
}
