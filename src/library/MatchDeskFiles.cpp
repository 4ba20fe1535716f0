// The desk's files of a match for elsewhere: a shared match, an edit list and CSV, and their
// imports.
#include "library/MatchDesk.h"

#include "app/Settings.h"
#include "core/MatchFile.h"
#include "interchange/ImportSummary.h"
#include "interchange/InterchangeTexts.h"
#include "interchange/MatchExports.h"
#include "library/EditListImport.h"
#include "library/JsonMembers.h"
#include "library/LibraryReasons.h"
#include "library/LibraryTexts.h"
#include "workspace/Workspace.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

// Carries matches out of the library as files and makes new library matches of files brought in.
// Edit list and CSV take the same path: the match's parts are gathered here, turned into bytes,
// and handed with any failure to the saving step, which tells the outcome. A shared match travels
// as its JSON text instead, with the video path and library info rewritten on the way out and
// again on the way in. The imports announce the change only after the library has taken the new
// match.
Result<MatchParts, LocalText> MatchDesk::partsOf(const QString &id)
{
    using Failure = Result<MatchParts, LocalText>;
    if (id == m_library.openInfo().id) {
        if (m_workspace.isReopening())
            return Failure::failure(localText(LibraryTexts::busy));
        // The values go in by position, so their order must follow MatchParts. A video that is
        // missing still counts as a video of the match.
        return MatchParts{m_workspace.board(),
                          m_workspace.matchRegister().events(),
                          m_workspace.syncOffset(),
                          m_workspace.matchTime(),
                          !m_workspace.videoPath().isEmpty() || m_workspace.missingVideo(),
                          m_library.openInfo().sessionStart};
    }
    auto text = m_library.readEntry(id);
    if (!text)
        return Failure::failure(localText(LibraryTexts::cannotRead));
    auto parts = matchPartsOf(text.value());
    // The session start is kept in the library info, so the same text is read a second time for
    // it. Without that info the parts stay as they were.
    if (parts) {
        const auto reading = EntryFile::read(text.value());
        if (reading.facts.info)
            parts.value().sessionStart = reading.facts.info->sessionStart;
    }
    return parts;
}

Result<QByteArray, LocalText> MatchDesk::editListOf(const QString &id)
{
    const auto parts = partsOf(id);
    if (!parts)
        return Result<QByteArray, LocalText>::failure(parts.error());
    return editListBytes(parts.value(), QDateTime::currentDateTime());
}

Result<QByteArray, LocalText> MatchDesk::csvOf(const QString &id)
{
    const auto parts = partsOf(id);
    if (!parts)
        return Result<QByteArray, LocalText>::failure(parts.error());
    return csvBytes(parts.value(), m_settings.locale());
}

bool MatchDesk::saveExport(const QString &path, const Result<QByteArray, LocalText> &bytes)
{
    const QString file = QFileInfo(path).fileName();
    // A failure from editListOf or csvOf arrives here unopened, so its reason can be told with the
    // file's name and nothing is written.
    if (!bytes) {
        tell(localText(InterchangeTexts::notSaved, "reason", bytes.error(), {{"file", file}}));
        return false;
    }
    const Written written = MatchStore(path).writeImmediately(std::string_view(
        bytes.value().constData(), static_cast<std::size_t>(bytes.value().size())));
    if (!written) {
        tell(withReason(InterchangeTexts::notSaved, {}, libraryReason(*written.problem)));
        return false;
    }
    tell(localText(InterchangeTexts::saved, {{"file", file}}));
    return true;
}

QCoro::Task<std::optional<QString>> MatchDesk::importEditList(QString path, EditListVideo takes)
{
    // The edit list's times are those of a video: the open match's when the analyst says so, so
    // the new match plays its clips against it with its kick-off.
    const QString video = takes == EditListVideo::openVideo ? m_workspace.videoPath() : QString();
    // Without a video path the kick-off is zero, so choosing the open video when none is open
    // gives the same path and kick-off as choosing none.
    const Micros kickOff = video.isEmpty() ? Micros{0} : m_workspace.syncOffset();
    // Copied before the wait below, like the video and kick-off: the open match may be another one
    // by the time the file has been read.
    const std::optional<VideoFacts> facts = m_library.openInfo().video;
    const QString fileName = QFileInfo(path).fileName();
    tell(localText(InterchangeTexts::importing, {{"file", fileName}}));
    QPointer<MatchDesk> self(this);
    // The run keeps its own copies of the path, board and kick-off, so the worker thread does not
    // reach into the workspace.
    QFuture<PreparedEditList> preparing
        = QtConcurrent::run(prepareEditListFile, path, m_workspace.board(), kickOff);
    PreparedEditList prepared = co_await preparing;
    // The desk can be destroyed during the wait. No member may be used after it until this check
    // has passed.
    if (!self)
        co_return std::nullopt;
    const EditListImport result = addEditList(
        m_library, std::move(prepared), QFileInfo(path).completeBaseName(), video, kickOff, facts);
    // Both the refusal and the write problem must be ruled out before the match in the result is
    // used.
    if (result.refusal) {
        tell(localText(
            InterchangeTexts::notImported, "reason", result.refusal->text(), {{"file", fileName}}));
        co_return std::nullopt;
    }
    if (result.writeProblem) {
        tellProblem({result.writeProblem});
        co_return std::nullopt;
    }
    tell(importSummary(result.imported, result.match->name));
    emit changed();
    co_return result.match->id;
}

bool MatchDesk::exportShare(const QString &id, QString path)
{
    // A video still opening changes nothing of what is shared.
    if (m_switching || m_workspace.isReopening()) {
        tell(localText(m_switching ? LibraryTexts::busySwitching : LibraryTexts::busy));
        return false;
    }
    const auto row = rowOf(id);
    if (!row)
        return false;
    std::string text;
    MatchInfo info = row->info;
    if (id == m_library.openInfo().id) {
        // Saving comes first so that the saved text holds the latest changes; if it fails, no file
        // is written. The info is then taken afresh rather than from the row read before the save.
        if (!saveOpenMatch(info.name, LibraryTexts::notDoneUnsaved))
            return false;
        text = m_workspace.savedText();
        info = m_library.openInfo();
    } else if (auto read = m_library.readEntry(id)) {
        text = std::move(read).value();
    }
    // When the entry could not be read, the text is still empty here. That is no JSON object, so
    // writeShared refuses it and tells the reason.
    return writeShared(text, info, std::move(path));
}

bool MatchDesk::writeShared(std::string_view text, MatchInfo info, QString path)
{
    // A path ending in "final" becomes "final.kavrin-match", while "final.KAVRIN-MATCH" stays as
    // it is.
    if (!path.endsWith(QStringLiteral(".kavrin-match"), Qt::CaseInsensitive))
        path += QStringLiteral(".kavrin-match");
    auto json = parseJsonText(text);
    if (!json || !json->is_object()) {
        tell(withReason(LibraryTexts::notDone, {}, localText(LibraryTexts::cannotRead)));
        return false;
    }
    // Another machine has other folders: only the video's name travels.
    const QString videoName
        = info.video ? info.video->name : fileNameOfAnyPath(stringMember(*json, "videoPath"));
    // The old path is dropped even when no name is known, so no folder of this machine is left in
    // that member.
    json->erase("videoPath");
    if (!videoName.isEmpty())
        (*json)["videoPath"] = videoName.toStdString();
    // The source folder and the migrated mark belong to this library. The info is a copy, so
    // clearing them leaves the library's own entry untouched.
    info.sharedFrom.clear();
    info.migrated = false;
    (*json)["library"] = matchInfoToJson(info);
    const Written written = MatchStore(path).writeImmediately(dumpCompact(*json));
    if (!written) {
        tellProblem(written);
        return false;
    }
    tell(localText(LibraryTexts::exported,
                   {{"name", info.name}, {"file", QFileInfo(path).fileName()}}));
    return true;
}

std::optional<QString> MatchDesk::importShare(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const StoredText stored = MatchStore(path).read();
    const EntryFile::Reading reading = stored.status == StoredText::Status::read
                                           ? EntryFile::read(stored.text)
                                           : EntryFile::Reading{EntryFile::Trouble::unreadable, {}};
    // Parsing is tried only after a reading without trouble, so an empty result stands for a
    // failed read, a refused entry and bad JSON alike.
    auto json
        = reading.trouble == EntryFile::Trouble::none ? parseJsonText(stored.text) : std::nullopt;
    if (!json) {
        tell(localText(reading.trouble == EntryFile::Trouble::newerVersion
                           ? LibraryTexts::importNewer
                           : LibraryTexts::notAMatch,
                       {{"file", fileName}}));
        return std::nullopt;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // A file without library info still imports: it starts from default info and is named after
    // the file.
    MatchInfo info = reading.facts.info.value_or(MatchInfo{});
    info.name = m_library.freeName(
        info.name.isEmpty() ? QFileInfo(path).completeBaseName() : info.name, now);
    // findMovedVideo also looks in this folder before the last video's folder.
    info.sharedFrom = QFileInfo(path).absolutePath();
    info.migrated = false;
    // The video is looked for beside the shared file first: the reopen finds it there.
    const QString videoName
        = info.video ? info.video->name : fileNameOfAnyPath(reading.facts.videoPath);
    json->erase("videoPath");
    // The info is handed to the library separately below, so the sender's copy must not stay in
    // the text.
    json->erase("library");
    // For a shared file in /games/cup and a video named final.mp4 the path becomes
    // /games/cup/final.mp4, whether or not that file exists.
    if (!videoName.isEmpty())
        (*json)["videoPath"] = QDir(info.sharedFrom).filePath(videoName).toStdString();
    const Written added
        = m_library.add(info, {dumpCompact(*json), reading.facts.tags, videoName}, now);
    if (!added) {
        tellProblem(added);
        return std::nullopt;
    }
    // The name and tag count are captured by value, so the notice can be worded for whichever
    // language it is given, even after this call has returned.
    tell([name = info.name, tags = reading.facts.tags](Language language) {
        return fillPlaceholders(
            LibraryTexts::imported.in(language),
            {{"name", name}, {"tags", LibraryTexts::versionTags.in(language, tags)}});
    });
    emit changed();
    return info.id;
}

QString MatchDesk::openVideoPath() const
{
    return m_workspace.videoPath();
}

// importEditList reads this same offset when it starts, so the value shown in the question matches
// the one used as long as the open match stays unchanged in between.
Micros MatchDesk::openKickOff() const
{
    return m_workspace.syncOffset();
}
