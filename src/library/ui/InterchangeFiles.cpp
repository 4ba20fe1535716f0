#include "library/ui/InterchangeFiles.h"

#include "app/Settings.h"
#include "interchange/InterchangeTexts.h"
#include "library/MatchDesk.h"

#include <QFileDialog>

#include <functional>

namespace {

// The chosen path with the format's extension, which the dialog does not always add.
QString askSavePath(QWidget *parent,
                    Tr title,
                    Tr filter,
                    const QString &name,
                    const char *extension,
                    Language language)
{
    const QString suffix = QString::fromLatin1(extension);
    QString path = QFileDialog::getSaveFileName(
        parent, title.in(language), name + suffix, filter.in(language));
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

QString nameOf(MatchDesk &desk, const QString &id)
{
    for (const LibraryRow &row : desk.scan().rows)
        if (row.info.id == id)
            return row.info.name;
    return desk.openInfo().name;
}

// Asks where to write the match `id` another way, then writes `bytes` of it there.
void saveAs(MatchDesk &desk,
            Settings &settings,
            const QString &id,
            QWidget *parent,
            Tr title,
            Tr filter,
            const char *suffix,
            const std::function<Result<QByteArray>()> &bytes)
{
    const QString path
        = askSavePath(parent, title, filter, nameOf(desk, id), suffix, settings.locale());
    if (!path.isEmpty())
        desk.saveExport(path, bytes());
}

} // namespace

void saveEditListAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent)
{
    saveAs(desk,
           settings,
           id,
           parent,
           InterchangeTexts::saveXml,
           InterchangeTexts::xmlFilter,
           ".xml",
           [&] { return desk.editListOf(id); });
}

void saveCsvAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent)
{
    saveAs(desk,
           settings,
           id,
           parent,
           InterchangeTexts::saveCsv,
           InterchangeTexts::csvFilter,
           ".csv",
           [&] { return desk.csvOf(id); });
}

void importEditListFrom(MatchDesk &desk, Settings &settings, QWidget *parent)
{
    const Language language = settings.locale();
    const QString path = QFileDialog::getOpenFileName(parent,
                                                      InterchangeTexts::importXml.in(language),
                                                      {},
                                                      InterchangeTexts::xmlFilter.in(language));
    if (!path.isEmpty())
        desk.importEditList(path);
}
