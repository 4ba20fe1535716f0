#include "video/ui/PickVideoFile.h"

#include <QFileDialog>

QString pickVideoFile(QWidget *parent)
{
    // An object of its own rather than the static call, so that it can be found and named.
    QFileDialog dialog(parent,
                       QString(),
                       QString(),
                       QStringLiteral("Video (*.mp4 *.mkv *.mov *.avi *.ts *.m4v *.webm)"));
    dialog.setObjectName(QStringLiteral("open-video-dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
