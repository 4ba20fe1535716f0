#pragma once

#include "app/JsonText.h"

#include <QString>

// A small JSON object file (settings, layout, export options). Reading never fails: any fault
// reads as an empty object, so a damaged file only costs its own defaults.
class JsonStore
{
public:
    explicit JsonStore(QString path);

    const QString &path() const { return m_path; }

    Json read() const;
    // Creates the folder first and replaces the whole file. Returns false when the disk refused.
    bool write(const Json &object) const;

private:
    QString m_path;
};
