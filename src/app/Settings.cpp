/*
 * Keeps the interface language in memory and mirrors it to the JSON store. A choice updates
 * m_locale first, then signals, then writes, so a slot that reads locale() already sees the new
 * value.
 */
#include "app/Settings.h"

Settings::Settings(JsonStore store, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
{}

void Settings::load()
{
    const Json stored = m_store.read();
    const auto locale = stored.find("locale");
    // A missing key or a value that is not a string keeps the current language.
    if (locale == stored.end() || !locale->is_string())
        return;
    const QString code = QString::fromStdString(locale->get<std::string>());
    // Only exact codes are stored by us; the outdated alias is for locale requests, not files.
    for (Language candidate : {Language::id, Language::en}) {
        if (languageCode(candidate) == code) {
            if (candidate != m_locale) {
                m_locale = candidate;
                emit localeChanged(m_locale);
            }
            return;
        }
    }
}

void Settings::chooseLocale(Language language)
{
    if (language == m_locale)
        return;
    m_locale = language;
    emit localeChanged(m_locale);
    m_store.write(Json{{"locale", languageCode(language).toStdString()}});
}
