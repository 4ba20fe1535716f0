#include "library/ui/InterchangeFiles.h"

#include "app/Settings.h"
#include "interchange/InterchangeTexts.h"
#include "library/MatchDesk.h"

#include <QFileDialog>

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

} // namespace

void saveEditListAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent)
{
    const QString path = askSavePath(parent,
                                     InterchangeTexts::saveXml,
                                     InterchangeTexts::xmlFilter,
                                     nameOf(desk, id),
                                     ".xml",
                                     settings.locale());
    if (!path.isEmpty())
        desk.saveExport(path, desk.editListOf(id));
}

void saveCsvAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent)
{
    const QString path = askSavePath(parent,
                                     InterchangeTexts::saveCsv,
                                     InterchangeTexts::csvFilter,
                                     nameOf(desk, id),
                                     ".csv",
                                     settings.locale());
    if (!path.isEmpty())
        desk.saveExport(path, desk.csvOf(id));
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
