#pragma once

#include "app/Language.h"

#include <QString>

class QWidget;

// The open dialog for one match video, starting in `startFolder` (the folder of the video in
// use, when there is one); empty when the user cancels.
QString pickVideoFile(QWidget *parent, const QString &startFolder, Language language);
