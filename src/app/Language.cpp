/*
 * Maps languages to codes and locales; codes must match exactly, case included, and an unknown one
 * gives nullopt, so the caller picks the fallback.
 */
#include "app/Language.h"

QString languageCode(Language language)
{
    return language == Language::en ? QStringLiteral("en") : QStringLiteral("id");
}

std::optional<Language> languageFromCode(const QString &code)
{
    if (code == QLatin1String("id") || code == QLatin1String("in"))
        return Language::id;
    if (code == QLatin1String("en"))
        return Language::en;
    return std::nullopt;
}

QLocale localeOf(Language language)
{
    return QLocale(language == Language::en ? QLocale::English : QLocale::Indonesian);
}
