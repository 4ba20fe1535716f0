/*
 * Keeps the Indonesian translator installed just while the language asks for it and its file has
 * loaded, with m_installed as the record.
 */
#include "app/ui/ToolkitTexts.h"

#include "app/Settings.h"

#include <QCoreApplication>

ToolkitTexts::ToolkitTexts(Settings &settings, QObject *parent)
    : QObject(parent)
{
    // Built into the program from app/translations/toolkit_id.ts.
    if (!m_indonesian.load(QStringLiteral(":/translations/toolkit_id.qm")))
        qWarning("Kavrin: the Indonesian texts of the toolkit are missing from the build");
    connect(&settings, &Settings::localeChanged, this, &ToolkitTexts::follow);
    follow(settings.locale());
}

ToolkitTexts::~ToolkitTexts()
{
    // Takes the translator out of the application before the member goes.
    follow(Language::en);
}

void ToolkitTexts::follow(Language language)
{
    const bool indonesian = language == Language::id && !m_indonesian.isEmpty();
    // Installing or removing makes the application send language change events, so an unchanged
    // state does nothing.
    if (indonesian == m_installed)
        return;
    if (indonesian)
        QCoreApplication::installTranslator(&m_indonesian);
    else
        QCoreApplication::removeTranslator(&m_indonesian);
    m_installed = indonesian;
}
