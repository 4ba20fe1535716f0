#pragma once

#include "app/Language.h"

#include <QString>

class QWidget;

// What a file dialog asks: its title, where it starts (a folder, or a folder and a suggested file
// name), and which files it lists.
struct FileQuestion
{
    QString title{};
    QString start{};
    QString filter{};
    // Lets a test find the dialog while it is open.
    const char *objectName = nullptr;
};

// The program's file dialogs. Where the toolkit draws the dialog itself, its file list writes
// dates in the window's language, not the system's; a native dialog speaks the system's. Each
// returns an empty path when the user cancels.
namespace FileDialogs {
QString openFile(QWidget *parent, const FileQuestion &question, Language language);
QString saveFile(QWidget *parent, const FileQuestion &question, Language language);
QString folder(QWidget *parent, const FileQuestion &question, Language language);
} // namespace FileDialogs
