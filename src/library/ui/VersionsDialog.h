#pragma once

#include "library/VersionShelf.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
enum class Language;

// The earlier versions of one match, newest first, with their time and tag count; the chosen one
// is restored.
class VersionsDialog : public QDialog
{
    Q_OBJECT
public:
    VersionsDialog(const QString &matchName,
                   const std::vector<MatchVersion> &versions,
                   Language language,
                   QWidget *parent);

    // The file of the version to restore, once accepted.
    QString chosen() const;

private:
    QTreeWidget *m_list;
    QPushButton *m_restore;
};
