/*
 * Leads the analyst through the dialogs for saving a match as XML or CSV and for importing an edit
 * list. The two save functions differ only in texts, extension and callback, and share `saveAs`,
 * which runs the callback once a path is chosen. An import picks the file, asks `askWhichVideo`,
 * and hands both to the desk as a detached task. An empty path or a cancelled question ends the
 * flow with nothing done.
 */
#include "library/ui/InterchangeFiles.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/Question.h"
#include "core/TimeText.h"
#include "interchange/InterchangeTexts.h"
#include "library/MatchDesk.h"

#include <QCoroTask>
#include <QFileInfo>

#include <functional>

namespace {

// The chosen path with the format's extension, which the dialog does not always add.
QString askSavePath(QWidget *parent,
                    Tr title,
                    Tr filter,
                    const QString &startFile,
                    const char *extension,
                    Language language)
{
    const QString suffix = QString::fromLatin1(extension);
    QString path = FileDialogs::saveFile(
        parent,
        {.title = title.in(language), .start = startFile + suffix, .filter = filter.in(language)},
        language);
    // Compared without case, so `final.XML` stays and `final` becomes `final.xml`. An empty path
    // must stay empty: `saveAs` takes it for a cancel and would otherwise write to `.xml`.
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

QString nameOf(MatchDesk &desk, const QString &id)
{
    // Looks for the id among the desk's rows; an id that no row carries falls back to the open
    // match's name.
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
            const std::function<Result<QByteArray, LocalText>()> &bytes)
{
    const QString startFile = desk.library().inLastVideoFolder(nameOf(desk, id));
    const QString path = askSavePath(parent, title, filter, startFile, suffix, settings.locale());
    // `bytes` runs only here, so a cancelled dialog never builds the export. Its result is passed
    // on whole, a failure included.
    if (!path.isEmpty())
        desk.saveExport(path, bytes());
}

} // namespace

void saveEditListAs(MatchDesk &desk, Settings &settings, const QString &id, QWidget *parent)
{
    // The lambda captures by reference, which holds because `saveAs` runs it before returning and
    // does not keep it.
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

std::optional<EditListVideo>
askWhichVideo(MatchDesk &desk, Settings &settings, const QString &path, QWidget *parent)
{
    const QString video = desk.openVideoPath();
    if (video.isEmpty())
        return EditListVideo::none;
    const Language language = settings.locale();
    // The order matches the choices given below, as the answer is compared with these values.
    enum Answer { openVideo, noVideo, cancel };
    const std::size_t answer
        = askChoice(parent,
                    "import-video",
                    fillPlaceholders(InterchangeTexts::whichVideo.in(language),
                                     {{"file", QFileInfo(path).fileName()},
                                      {"video", QFileInfo(video).fileName()},
                                      {"kickOff", clockTimeText(desk.openKickOff())}}),
                    {{InterchangeTexts::openVideo, "open"},
                     {InterchangeTexts::noVideo, "none"},
                     {InterchangeTexts::cancel, "cancel"}},
                    language,
                    openVideo);
    if (answer == cancel)
        return std::nullopt;
    // Cancel has already returned, so anything but the first choice means no video.
    return answer == openVideo ? EditListVideo::openVideo : EditListVideo::none;
}

void importEditListFrom(MatchDesk &desk, Settings &settings, QWidget *parent)
{
    const Language language = settings.locale();
    const QString path = FileDialogs::openFile(parent,
                                               {.title = InterchangeTexts::importXml.in(language),
                                                .start = desk.library().lastVideoFolder(),
                                                .filter = InterchangeTexts::xmlFilter.in(language)},
                                               language);
    if (path.isEmpty())
        return;
    // Asked before anything is written: the same file means other clips against another video.
    if (const auto takes = askWhichVideo(desk, settings, path, parent))
        startDetached(desk.importEditList(path, *takes));
}
