/*
 * Runs one modal file dialog for each question and returns the chosen path. The three public
 * functions differ only in the modes they pass to ask(), which blocks until the user answers. A
 * proxy between the dialog's file system model and its views rewrites the date column in the
 * requested language.
 */
#include "app/ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace {

// The toolkit's file list writes its "Date Modified" column in the system's locale.
class LocalDates : public QIdentityProxyModel
{
public:
    LocalDates(Language language, QObject *parent)
        : QIdentityProxyModel(parent)
        , m_locale(localeOf(language))
    {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The source is the dialog's own file system model; with a source of another type the cast
        // gives null and the data passes through unchanged.
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // lastModified() belongs to the source model and needs one of its indexes, so the proxy's
        // index is mapped back first.
        if (role == Qt::DisplayRole && files && index.column() == kModifiedColumn)
            return m_locale.toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // QFileSystemModel's columns are name 0, size 1, type 2 and date 3.
    static constexpr int kModifiedColumn = 3;
    QLocale m_locale;
};

QString ask(QWidget *parent,
            const FileQuestion &question,
            Language language,
            QFileDialog::AcceptMode accept,
            QFileDialog::FileMode mode)
{
    // The dialog is on the stack, so it and the proxy parented to it are destroyed when ask()
    // returns.
    QFileDialog dialog(parent, question.title, question.start, question.filter);
    if (question.objectName)
        dialog.setObjectName(QString::fromLatin1(question.objectName));
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // A native dialog keeps its own list; the toolkit's takes the window's dates.
    dialog.setProxyModel(new LocalDates(language, &dialog));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string should the list be empty, where at(0) would fail.
    return dialog.selectedFiles().value(0);
}

} // namespace

namespace FileDialogs {

QString openFile(QWidget *parent, const FileQuestion &question, Language language)
{
    return ask(parent, question, language, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString saveFile(QWidget *parent, const FileQuestion &question, Language language)
{
    return ask(parent, question, language, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString folder(QWidget *parent, const FileQuestion &question, Language language)
{
    return ask(parent, question, language, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

} // namespace FileDialogs
