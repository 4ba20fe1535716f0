#pragma once

#include <QLabel>
#include <QTreeWidgetItem>

class QTreeWidget;
class QWidget;

// A list of the library's pages and dialogs: rows of one line, tall enough to click, in the
// window's colours.
QTreeWidget *makeLibraryList(QWidget *parent, const char *objectName);

// A row that sorts by what its cells mean: a number as a number, a moment by time, a name as the
// reader's alphabet orders it. A cell with a value under kSortRole sorts by that value.
class LibraryListRow : public QTreeWidgetItem
{
public:
    static constexpr int kSortRole = Qt::UserRole + 1;

    bool operator<(const QTreeWidgetItem &other) const override;
};

// The words shown in the middle of a list with no row to show, where the rows would be.
class EmptyListText : public QLabel
{
    Q_OBJECT
public:
    EmptyListText(QTreeWidget *list, const char *objectName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
