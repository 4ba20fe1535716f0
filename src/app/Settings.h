#pragma once

#include "app/JsonStore.h"
#include "app/Language.h"

#include <QObject>

// The application settings shared by every screen: the user-interface language.
class Settings : public QObject
{
    Q_OBJECT
public:
    explicit Settings(JsonStore store, QObject *parent = nullptr);

    Language locale() const { return m_locale; }

    // Takes the language stored in the file, if it names one we support. Writes nothing.
    void load();

    // The language switch: notifies, then stores the choice. Choosing the current one does nothing.
    void chooseLocale(Language language);

signals:
    void localeChanged(Language language);

private:
    JsonStore m_store;
    Language m_locale = Language::id;
};
