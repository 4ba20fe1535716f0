// The toolkit's own dialogs speak the window's language: a file dialog and a message box in
// Indonesian, back in English when the window switches back, read from the widgets themselves.
#include "app/ui/ToolkitTexts.h"
#include "app/AppContext.h"
#include "app/ui/FileDialogs.h"
#include "support/TempAppFolder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Holds copies of the texts, so they can still be compared after the dialogs they came from are
// gone. The field order matters, because shownTexts fills the struct by position.
struct DialogTexts
{
    QString lookIn, fileName, accept, reject, messageNo;
};

// Builds both dialogs anew on each call and reads their labels without showing them. The texts are
// therefore the ones in force at the moment of the call, so calling it before and after a switch
// compares two languages.
DialogTexts shownTexts()
{
    QFileDialog dialog;
    // The named child widgets read below exist only in Qt's own dialog. A native one would leave
    // the lookups with null pointers.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QMessageBox question(QMessageBox::Question, {}, {}, QMessageBox::Yes | QMessageBox::No);
    // A button box returns null for a standard button it does not have, so the accept text comes
    // from Open when there is one and from Ok otherwise.
    return {dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(),
            dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(),
            buttons->button(QDialogButtonBox::Open)
                ? buttons->button(QDialogButtonBox::Open)->text()
                : buttons->button(QDialogButtonBox::Ok)->text(),
            buttons->button(QDialogButtonBox::Cancel)->text(),
            question.button(QMessageBox::No)->text()};
}

TEST(ToolkitTexts, FileDialogsAndButtonsFollowTheWindowsLanguage)
{
    TempAppFolder folder;
    AppContext context{folder.folder()};
    // The language is chosen before ToolkitTexts is built, so the first reading covers what it
    // does on construction. The later ones cover how it follows a change of the setting.
    context.settings().chooseLocale(Language::id);
    {
        ToolkitTexts texts(context.settings());
        const DialogTexts indonesian = shownTexts();
        EXPECT_EQ(indonesian.lookIn, "Lihat di:");
        EXPECT_EQ(indonesian.fileName, "&Nama file:");
        EXPECT_EQ(indonesian.accept, "&Buka");
        EXPECT_EQ(indonesian.reject, "Batal");
        EXPECT_EQ(indonesian.messageNo, "&Tidak");

        context.settings().chooseLocale(Language::en);
        const DialogTexts english = shownTexts();
        EXPECT_EQ(english.lookIn, "Look in:");
        EXPECT_EQ(english.fileName, "File &name:");
        EXPECT_EQ(english.accept, "&Open");
        EXPECT_EQ(english.reject, "Cancel");

        context.settings().chooseLocale(Language::id);
        EXPECT_EQ(shownTexts().reject, "Batal") << "and back again";
    }
    // The setting is still Indonesian here, so English can only return because the ToolkitTexts
    // object was destroyed at the end of the block.
    EXPECT_EQ(shownTexts().reject, "Cancel") << "gone with the window";
}

// Saving over a file asks in the window's language too.
TEST(ToolkitTexts, TheReplaceQuestionOfASaveDialogIsInIndonesian)
{
    TempAppFolder folder;
    AppContext context{folder.folder()};
    context.settings().chooseLocale(Language::id);
    ToolkitTexts texts(context.settings());
    QTemporaryDir saves;
    // The file has to be on disk already, since the dialog asks only when the chosen name exists.
    QFile existing(saves.filePath("dummy.csv"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QFileDialog dialog(nullptr, {}, saves.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("dummy.csv"));
    QString asked;
    // The click on Save stays inside the question's own event loop until it is answered, so the
    // answer is queued first and runs in that loop. If no message box is up, the text stays empty
    // and the last check fails.
    QTimer::singleShot(0, [&asked] {
        if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = question->text();
            question->button(QMessageBox::No)->click();
        }
    });
    // Returns only once the question has been answered, so the text can be read on the next line.
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Save)
        ->click();
    EXPECT_EQ(asked, "dummy.csv sudah ada.\nGanti file itu?");
}

// The toolkit's file list writes its dates in the system's locale; ours follow the window.
TEST(ToolkitTexts, TheFileListsDatesFollowTheWindowsLanguage)
{
    QTemporaryDir saves;
    QFile existing(saves.filePath("tags.csv"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // A day above 12 and an afternoon hour keep day and month, and morning and evening, from being
    // mistaken for each other.
    const QDateTime modified(QDate(2026, 12, 16), QTime(16, 5));
    // Qt can set a file's time only while the file is open, so this comes before close.
    ASSERT_TRUE(existing.setFileTime(modified, QFileDevice::FileModificationTime));
    existing.close();
    for (const Language language : {Language::id, Language::en}) {
        QString shown;
        // Queued before openFile, which blocks until the dialog closes.
        QTimer::singleShot(0, [&shown] {
            auto *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto *files = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            ASSERT_NE(files, nullptr);
            // The toolkit reads the folder on a thread of its own.
            const bool listed = QTest::qWaitFor([&] {
                // The root and the row count are read again on every poll, because the model fills
                // in while the wait runs the event loop.
                const QModelIndex root = files->rootIndex();
                for (int row = 0; row < files->model()->rowCount(root); ++row) {
                    const QModelIndex name = files->model()->index(row, 0, root);
                    // Column 3 of Qt's file system model is the modification date, after name,
                    // size and type.
                    if (name.data().toString() == "tags.csv")
                        shown = files->model()->index(row, 3, root).data().toString();
                }
                return !shown.isEmpty();
            });
            EXPECT_TRUE(listed) << "the file shows in the dialog's list";
            // Closing the dialog lets openFile return, and the loop can go on to the next
            // language.
            dialog->close();
        });
        FileDialogs::openFile(nullptr, {.start = saves.path()}, language);
        EXPECT_EQ(shown, localeOf(language).toString(modified, QLocale::ShortFormat));
    }
    // If both languages wrote this date alike, the comparisons in the loop would pass even for a
    // dialog that ignored the language.
    EXPECT_NE(localeOf(Language::id).toString(modified, QLocale::ShortFormat),
              localeOf(Language::en).toString(modified, QLocale::ShortFormat))
        << "the two languages write the date differently";
}

} // namespace
