#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The two languages of the user interface. Indonesian is the default.
enum class Language { id, en };

QString languageCode(Language language);
// Accepts "en" and "id", and the outdated code "in" for Indonesian.
std::optional<Language> languageFromCode(const QString &code);
// The locale that writes dates and month names in the language.
QLocale localeOf(Language language);
