/*
 * Redirects the application folder through the process's environment, so two such objects must end
 * in the reverse order of their creation to restore the right value.
 */
#include "support/TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempAppFolder::TempAppFolder()
    : m_previousAppData(qgetenv("APPDATA"))
    , m_hadAppData(qEnvironmentVariableIsSet("APPDATA"))
{
    qputenv("APPDATA", m_dir.path().toUtf8());
}

TempAppFolder::~TempAppFolder()
{
    if (m_hadAppData)
        qputenv("APPDATA", m_previousAppData);
    else
        qunsetenv("APPDATA");
}

void TempAppFolder::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    // `name` may contain subfolders, which are created first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TempAppFolder::readFile(const QString &name) const
{
    QFile file(filePath(name));
    // A missing file reads the same as an empty one; exists() tells them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempAppFolder::exists(const QString &name) const
{
    return QFileInfo::exists(filePath(name));
}
