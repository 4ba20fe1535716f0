#pragma once

#include "app/AppFolder.h"
#include "app/JsonStore.h"
#include "app/Settings.h"

#include <memory>

// The process-wide objects made at start-up: the settings with the language, and the stores of
// the small files in the application folder. Nothing is written at start.
class AppContext
{
public:
    explicit AppContext(AppFolder folder);

    const AppFolder &folder() const { return m_folder; }
    Settings &settings() { return *m_settings; }
    const JsonStore &layoutStore() const { return m_layoutStore; }
    const JsonStore &exportStore() const { return m_exportStore; }
    // How review plays back; read only, written by hand.
    const JsonStore &playbackStore() const { return m_playbackStore; }
    QString matchFilePath() const { return m_folder.filePath(QStringLiteral("match.json")); }
    QString matchesFolder() const { return m_folder.filePath(QStringLiteral("matches")); }

private:
    AppFolder m_folder;
    std::unique_ptr<Settings> m_settings;
    JsonStore m_layoutStore;
    JsonStore m_exportStore;
    JsonStore m_playbackStore;
};
