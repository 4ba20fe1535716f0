/*
 * Builds a modal message box from a list of answers, waits for it, and turns the clicked button
 * back into an index; the two-answer question is the same box with yes at 0 and no at 1.
 */
#include "app/ui/Question.h"

#include <QMessageBox>
#include <QPushButton>

std::size_t askChoice(QWidget *parent,
                      const char *objectName,
                      const QString &text,
                      const std::vector<Answer> &answers,
                      Language language,
                      std::size_t defaultAnswer)
{
    QMessageBox box(parent);
    const QString name = QString::fromLatin1(objectName);
    box.setObjectName(name);
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    std::vector<QPushButton *> buttons;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const bool givesUp = i + 1 == answers.size();
        QPushButton *button
            = box.addButton(answers[i].text.in(language),
                            givesUp ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        button->setObjectName(name + QLatin1Char('-') + QString::fromLatin1(answers[i].name));
        buttons.push_back(button);
    }
    // The list needs at least one answer and defaultAnswer must be an index into it: at() throws
    // otherwise, before back() is reached.
    box.setDefaultButton(buttons.at(defaultAnswer));
    box.setEscapeButton(buttons.back());
    box.exec();
    // Buttons were stored in the order of the answers, so the position found is the answer's
    // index. No match counts as giving up.
    const auto clicked = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return clicked != buttons.end() ? static_cast<std::size_t>(clicked - buttons.begin())
                                    : answers.size() - 1;
}

bool askQuestion(QWidget *parent,
                 const char *objectName,
                 const QString &text,
                 Tr yes,
                 Tr no,
                 Language language,
                 bool yesIsDefault)
{
    return askChoice(
               parent, objectName, text, {{yes, "yes"}, {no, "no"}}, language, yesIsDefault ? 0 : 1)
           == 0;
}
