/*
 * Hands the choice of one video to FileDialogs, with a filter that goes by file extension, not by
 * content.
 */
#include "video/ui/PickVideoFile.h"

#include "app/ui/FileDialogs.h"

QString pickVideoFile(QWidget *parent, const QString &startFolder, Language language)
{
    return FileDialogs::openFile(
        parent,
        {.title = {},
         .start = startFolder,
         .filter = QStringLiteral("Video (*.mp4 *.mkv *.mov *.avi *.ts *.m4v *.webm)"),
         .objectName = "open-video-dialog"},
        language);
}
