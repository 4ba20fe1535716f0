#pragma once

#include <QString>

class QWidget;

// The native open dialog for one match video; empty when the user cancels.
QString pickVideoFile(QWidget *parent);
