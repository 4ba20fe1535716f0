#pragma once

#include "app/Language.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

// A user text in both languages, resolved at the moment it is drawn.
struct Tr
{
    const char *en;
    const char *id;

    QString in(Language language) const
    {
        return QString::fromUtf8(language == Language::en ? en : id);
    }
};

// A text whose English form depends on a count. Indonesian has one form for every count.
// Each form may hold {n}.
struct PluralTr
{
    const char *enOne;
    const char *enOther;
    const char *id;

    QString in(Language language, long long n) const;
};

// A text that can be re-resolved whenever the language changes, such as a notice on screen.
using LocalText = std::function<QString(Language)>;

using Placeholders = std::initializer_list<std::pair<const char *, QString>>;

// Replaces each {name} by its value.
QString fillPlaceholders(QString text, Placeholders values);

LocalText localText(Tr text);
// A text with run-time values, captured now and placed into whichever language is asked for.
LocalText localText(Tr text, Placeholders values);
LocalText localText(PluralTr text, long long n);
// A text with a part that is itself in both languages, such as a reason, at {key}, beside plain
// values.
LocalText localText(Tr text, const char *key, LocalText part, Placeholders values = {});
