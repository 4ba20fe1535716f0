#pragma once

#include "app/Tr.h"

class QWidget;

// Asks a question with two answers over `parent`; true for the first. The box is named
// `objectName`, its buttons "{objectName}-yes" and "{objectName}-no".
bool askQuestion(QWidget *parent,
                 const char *objectName,
                 const QString &text,
                 Tr yes,
                 Tr no,
                 Language language,
                 bool yesIsDefault);
