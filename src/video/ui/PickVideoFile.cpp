#include "video/ui/PickVideoFile.h"

#include <QFileDialog>

QString pickVideoFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(
        parent,
        QString(),
        QString(),
        QStringLiteral("Video (*.mp4 *.mkv *.mov *.avi *.ts *.m4v *.webm)"));
}
