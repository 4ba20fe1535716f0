#pragma once

#include "library/MatchDesk.h"

#include <QWidget>

class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class Settings;
class Workspace;

// The match library: every match with its date, opponent, tags, video and last change, newest
// first, searchable; new, open, rename, duplicate and delete; and the deleted matches of the last
// 30 days, restorable.
class MatchesPage : public QWidget
{
    Q_OBJECT
public:
    MatchesPage(MatchDesk &desk,
                Workspace &workspace,
                Settings &settings,
                QWidget *parent = nullptr);

    // Reads the library again and redraws.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    // Delete, F2 and Ctrl+Z on the list.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildActions();
    QWidget *buildTrash();
    void retranslate();
    void filter();
    void updateActions();
    void renameSelected();
    // Moves the selected match into the trash; the next row is picked.
    void deleteSelected();
    // Brings back the match this page deleted last, if it is still in the trash.
    void undoDelete();
    void showTrashOpen(bool open);
    void shareColumnWidths();
    QString selectedId() const;
    QCoro::Task<void> openSelected();
    // The selected match's earlier versions; the chosen one is restored.
    QCoro::Task<void> showVersions();
    const LibraryRow *selectedRow() const;
    void exportSelected();
    void fillFileMenus(Language language);
    void importFile();
    void showNotice();

    MatchDesk &m_desk;
    Workspace &m_workspace;
    Settings &m_settings;
    LibraryScan m_scan;

    QLabel *m_title;
    QLineEdit *m_search;
    QPushButton *m_new;
    QPushButton *m_import;
    QMenu *m_importMenu;
    QTreeWidget *m_list;
    QLabel *m_empty;
    QString m_lastTrashed;
    QPushButton *m_open;
    QPushButton *m_rename;
    QPushButton *m_duplicate;
    QPushButton *m_delete;
    QPushButton *m_versions;
    QPushButton *m_export;
    QMenu *m_exportMenu;
    QPushButton *m_relink;
    QLabel *m_problems;
    QToolButton *m_trashToggle;
    QTreeWidget *m_trash;
    QPushButton *m_restore;
    QLabel *m_notice;
};
