#pragma once

class QTreeWidget;
class QWidget;

// A list of the library's pages and dialogs: rows of one line, tall enough to click, in the
// window's colours.
QTreeWidget *makeLibraryList(QWidget *parent, const char *objectName);
