/*
 * Builds the tree widget shared by the library's lists, orders its rows and lays words over a list
 * that is empty. The words are a child of the list's viewport and follow its size through an event
 * filter; whoever fills the list decides when they show.
 */
#include "library/ui/LibraryList.h"

#include "app/ui/Theme.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

QTreeWidget *makeLibraryList(QWidget *parent, const char *objectName)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(false);
    list->setStyleSheet(Theme::css(
        "QTreeWidget { background: {panel}; border: 1px solid {divider}; border-radius: 6px; }"
        "QTreeWidget::item { height: 30px; }"
        "QTreeWidget::item:selected { background: {picked}; color: {text}; }"
        "QHeaderView::section { background: {toolbar}; color: {secondaryText}; border: none;"
        " padding: 4px 8px; }"));
    return list;
}

bool LibraryListRow::operator<(const QTreeWidgetItem &other) const
{
    // A row outside a tree has no sort column, so column 0 stands in.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, kSortRole);
    const QVariant theirs = other.data(column, kSortRole);
    // Both cells need a value, or the pair is compared as text. As numbers 9 comes before 10; as
    // text it would not.
    if (mine.isValid() && theirs.isValid())
        return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
    return QString::localeAwareCompare(text(column), other.text(column)) < 0;
}

EmptyListText::EmptyListText(QTreeWidget *list, const char *objectName)
    : QLabel(list->viewport())
{
    setObjectName(QString::fromLatin1(objectName));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(Theme::css("color: {secondaryText}; background: transparent;"));
    // Clicks go to the list under the words.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    list->viewport()->installEventFilter(this);
    setGeometry(list->viewport()->rect());
}

bool EmptyListText::eventFilter(QObject *watched, QEvent *event)
{
    // Leaves 12 pixels free at the left and right. The event is only watched and still reaches the
    // viewport.
    if (event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget *>(watched)->rect().adjusted(12, 0, -12, 0));
    return QLabel::eventFilter(watched, event);
}
