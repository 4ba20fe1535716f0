#pragma once

#include "app/Tr.h"

#include <vector>

class QWidget;

// One answer of a question: its words and the suffix of its button's name.
struct Answer
{
    Tr text;
    const char *name;
};

// Asks a question over `parent` with these answers, the last being the one that gives up (also
// taken by Escape or the window's close). The box is named `objectName`, each button
// "{objectName}-{name}". Returns the index of the answer taken.
std::size_t askChoice(QWidget *parent,
                      const char *objectName,
                      const QString &text,
                      const std::vector<Answer> &answers,
                      Language language,
                      std::size_t defaultAnswer);

// Asks a question with two answers over `parent`; true for the first. The box is named
// `objectName`, its buttons "{objectName}-yes" and "{objectName}-no".
bool askQuestion(QWidget *parent,
                 const char *objectName,
                 const QString &text,
                 Tr yes,
                 Tr no,
                 Language language,
                 bool yesIsDefault);
