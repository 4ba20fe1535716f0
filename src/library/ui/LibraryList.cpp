#include "library/ui/LibraryList.h"

#include "app/ui/Theme.h"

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
