#include "app/ui/Question.h"

#include <QMessageBox>
#include <QPushButton>

bool askQuestion(QWidget *parent,
                 const char *objectName,
                 const QString &text,
                 Tr yes,
                 Tr no,
                 Language language,
                 bool yesIsDefault)
{
    QMessageBox box(parent);
    const QString name = QString::fromLatin1(objectName);
    box.setObjectName(name);
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    QPushButton *yesButton = box.addButton(yes.in(language), QMessageBox::AcceptRole);
    QPushButton *noButton = box.addButton(no.in(language), QMessageBox::RejectRole);
    yesButton->setObjectName(name + QStringLiteral("-yes"));
    noButton->setObjectName(name + QStringLiteral("-no"));
    box.setDefaultButton(yesIsDefault ? yesButton : noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}
