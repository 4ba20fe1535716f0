#include "library/ui/RelinkPrompts.h"

#include "app/Settings.h"
#include "core/TimeText.h"
#include "library/LibraryTexts.h"
#include "video/ui/PickVideoFile.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
// Asks a question with two answers; true for the first.
bool ask(QWidget *parent,
         const char *objectName,
         const QString &text,
         Tr yes,
         Tr no,
         Language language,
         bool yesIsDefault)
{
    QMessageBox box(parent);
    box.setObjectName(QString::fromLatin1(objectName));
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    QPushButton *yesButton = box.addButton(yes.in(language), QMessageBox::AcceptRole);
    QPushButton *noButton = box.addButton(no.in(language), QMessageBox::RejectRole);
    yesButton->setObjectName(QStringLiteral("relink-yes"));
    noButton->setObjectName(QStringLiteral("relink-no"));
    box.setDefaultButton(yesIsDefault ? yesButton : noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}
} // namespace

RelinkPrompts relinkPromptsOver(QWidget *parent, Settings &settings)
{
    QPointer<QWidget> over(parent);
    RelinkPrompts prompts;
    prompts.pickVideo = [over, &settings](const QString &name) -> QString {
        const Language language = settings.locale();
        if (!ask(over,
                 "relink-ask",
                 fillPlaceholders(LibraryTexts::videoNotFound.in(language), {{"name", name}}),
                 LibraryTexts::findVideo,
                 LibraryTexts::later,
                 language,
                 true))
            return {};
        return pickVideoFile(over);
    };
    // Linking a video of another length would put every clip at the wrong place: No is the
    // default.
    prompts.acceptLength = [over, &settings](const QString &file, Micros found, Micros stored) {
        const Language language = settings.locale();
        return ask(over,
                   "relink-length",
                   fillPlaceholders(LibraryTexts::lengthDiffers.in(language),
                                    {{"file", file},
                                     {"found", clockTimeText(found)},
                                     {"stored", clockTimeText(stored)}}),
                   LibraryTexts::linkAnyway,
                   LibraryTexts::cancel,
                   language,
                   false);
    };
    return prompts;
}
