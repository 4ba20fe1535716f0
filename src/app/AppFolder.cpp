/*
 * Builds paths under the per-user folder by joining text, so nothing here creates the folder or
 * checks that it exists.
 */
#include "app/AppFolder.h"

#include "app/Platform.h"

#include <QDir>

AppFolder AppFolder::fromEnvironment()
{
    return AppFolder(QDir(Platform::userDataBase()).filePath(QStringLiteral("Kavrin")));
}

AppFolder::AppFolder(QString path)
    : m_path(std::move(path))
{}

QString AppFolder::filePath(const QString &fileName) const
{
    return QDir(m_path).filePath(fileName);
}
