#pragma once

#include <QString>

// The per-user folder that holds settings, layout, export options, the open match and the update
// log. It is not created at start; every writer creates it first.
class AppFolder
{
public:
    // The folder from the environment rule of this platform.
    static AppFolder fromEnvironment();

    explicit AppFolder(QString path);

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const;

private:
    QString m_path;
};
