/*
 * Shows the kept versions of a match in a two-column list and lets one be picked. The dialog
 * restores nothing itself: it closes as accepted or rejected, and the caller then reads the file
 * name of the picked row through chosen(). Rows appear in the order of the vector passed in, so
 * the caller must supply them newest first for the preselected top row to be the newest.
 */
#include "library/ui/VersionsDialog.h"

#include "app/ui/Theme.h"
#include "library/LibraryTexts.h"
#include "library/ui/LibraryList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VersionsDialog::VersionsDialog(const QString &matchName,
                               const std::vector<MatchVersion> &versions,
                               Language language,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("versions-dialog"));
    setWindowTitle(
        fillPlaceholders(LibraryTexts::versionsTitle.in(language), {{"name", matchName}}));
    setMinimumSize(420, 360);
    auto *column = new QVBoxLayout(this);
    m_list = makeLibraryList(this, "versions-list");
    m_list->setColumnCount(2);
    m_list->setHeaderLabels(
        {LibraryTexts::columnKept.in(language), LibraryTexts::columnTags.in(language)});
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    const QLocale locale = localeOf(language);
    for (const MatchVersion &version : versions) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, locale.toString(version.at, QStringLiteral("ddd d MMM yyyy, HH:mm:ss")));
        item->setText(1, LibraryTexts::versionTags.in(language, version.tags));
        // The file name travels with the row, unseen, in column 0 under UserRole; chosen() must
        // read the same column and role.
        item->setData(0, Qt::UserRole, version.fileName);
    }
    column->addWidget(m_list, 1);
    // With no versions the empty list stays in place and this line of text explains it from below.
    if (versions.empty()) {
        auto *none = new QLabel(LibraryTexts::noVersions.in(language), this);
        none->setObjectName(QStringLiteral("versions-none"));
        none->setWordWrap(true);
        none->setStyleSheet(Theme::css("color: {secondaryText};"));
        column->addWidget(none);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(LibraryTexts::close.in(language), this);
    close->setObjectName(QStringLiteral("versions-close"));
    m_restore = new QPushButton(LibraryTexts::restore.in(language), this);
    m_restore->setObjectName(QStringLiteral("versions-restore"));
    // The newest version is the one shown as current: Restore means it until another is chosen.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // The first row was made current before the signal below is connected, so the button's
    // starting state has to be set by hand. With an empty list there is no current row and Restore
    // stays disabled.
    m_restore->setEnabled(m_list->currentItem() != nullptr);
    buttons->addWidget(close);
    buttons->addWidget(m_restore);
    column->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_restore, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        m_restore->setEnabled(m_list->currentItem() != nullptr);
    });
    // Activating a row, for example with a double click or Enter, accepts the dialog just as
    // Restore does.
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
}

// Returns the current row's file name whether or not the dialog was accepted, so the caller has to
// check the dialog's result first. An empty string means that no row is current.
QString VersionsDialog::chosen() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}
