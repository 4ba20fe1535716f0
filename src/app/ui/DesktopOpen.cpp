/*
 * Turns the local path into a file URL and passes it to QDesktopServices.
 */
#include "app/ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

bool openInDesktop(const QString &localPath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
}
