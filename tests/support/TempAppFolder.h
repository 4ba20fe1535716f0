#pragma once

#include "app/AppFolder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh application folder for one test: "APPDATA" points into a new temporary directory for as
// long as the object lives, and the previous value comes back afterwards.
class TempAppFolder
{
public:
    TempAppFolder();
    ~TempAppFolder();

    AppFolder folder() const { return AppFolder::fromEnvironment(); }
    QString filePath(const QString &name) const { return folder().filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousAppData;
    bool m_hadAppData;
};
