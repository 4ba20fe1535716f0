/*
 * Places the settings file and three JSON stores in one folder; m_folder is declared first because
 * the other initialisers take paths from it.
 */
#include "app/AppContext.h"

AppContext::AppContext(AppFolder folder)
    : m_folder(std::move(folder))
    , m_settings(
          std::make_unique<Settings>(JsonStore(m_folder.filePath(QStringLiteral("settings.json")))))
    , m_layoutStore(m_folder.filePath(QStringLiteral("layout.json")))
    , m_exportStore(m_folder.filePath(QStringLiteral("export.json")))
    , m_playbackStore(m_folder.filePath(QStringLiteral("playback.json")))
{
    m_settings->load();
}
