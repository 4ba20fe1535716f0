#pragma once

#include "app/Language.h"
#include "app/Result.h"
#include "app/Tr.h"
#include "core/MatchStore.h"
#include "library/LibraryIndex.h"

#include <QDateTime>
#include <QDir>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What match.json holds now, with what the list shows of it.
struct OpenMatchText
{
    std::string_view text;
    long long tags = 0;
    QString videoPath;
};

// A match in the trash, restorable until it is purged.
struct TrashedMatch
{
    LibraryRow row;
    QDateTime deleted;
    QString trashFile;
};

// The "matches" folder: one file per match, the trash, and "library.json", which names the open
// match and the recently opened ones. "match.json" stays what it always was, the open match's file
// that the autosave keeps; the open match's library file is brought up to date from it whenever
// the match is left or the program closes, and match.json always wins over it.
//
// Switching never lets one match's content reach another's file: the open match is written to its
// own file first, then library.json notes the switch with a digest of the text about to become
// match.json, then match.json is replaced, then the switch is noted as done. A start after a crash
// at any of these steps tells from the digest which match match.json holds.
class MatchLibrary
{
public:
    static constexpr int kRecentCount = 5;
    static constexpr int kTrashDays = 30;

    MatchLibrary(QString folder, MatchStore openMatch);

    const QString &folder() const { return m_folder; }
    // Where each match keeps its earlier versions, one folder per id.
    QString versionsFolder() const;
    const MatchStore &openMatchStore() const { return m_openMatch; }

    // At start, before the open match is read: finishes or undoes a switch a crash cut short,
    // moves the match of a program without a library into it, and empties the trash of what is
    // older than 30 days. `language` names a match that has no other name.
    //
    // Which match match.json holds is told by the id inside it, never by library.json alone: a
    // library.json that is damaged, missing or stale is made again from the match files. A
    // match.json that cannot be read is kept aside and the open match's own copy takes its place;
    // a copy that holds later changes than match.json (a close whose save failed) does too.
    void settle(const QDateTime &now, Language language);
    // What settle() did that the analyst should know, once the window shows.
    const std::vector<LocalText> &settleNotices() const { return m_settleNotices; }

    const MatchInfo &openInfo() const { return m_open; }
    // The open match's video opened: remembered for finding it again, and its folder as the
    // last one a video came from.
    void noteVideo(const VideoFacts &facts, const QString &folder);
    const QString &lastVideoFolder() const { return m_lastVideoFolder; }
    // A file of that name in the last video's folder: where the analyst's saves start.
    QString inLastVideoFolder(const QString &fileName) const
    {
        return QDir(m_lastVideoFolder).filePath(fileName);
    }
    // Most recent first, the open match included.
    const std::vector<QString> &recent() const { return m_recent; }

    LibraryScan scan(const QDateTime &now);
    QString entryPath(const QString &id) const;
    // The file's text: a match file with its info.
    Result<std::string> readEntry(const QString &id) const;

    // A new match file; its id and creation time are filled in here.
    Written add(MatchInfo &info, const OpenMatchText &match, const QDateTime &now);
    // The open match's file, brought up to date from the text match.json holds.
    Written keepOpenMatch(const OpenMatchText &open);
    // At a close whose save of match.json failed: the window's match into the open match's own
    // file, else into the rescue folder beside the library. settle() takes the newer of them.
    Written rescueOpenMatch(const OpenMatchText &open);
    // Leaves the open match for `target`, whose file holds `targetText`. On failure the open match
    // stays open and both files are as they were.
    Written
    switchTo(const MatchInfo &target, std::string_view targetText, const OpenMatchText &open);
    // A new name, date or opponent; the open match's file is rewritten from match.json's text.
    Written setInfo(const MatchInfo &info, const OpenMatchText &open);

    // Moves a match that is not open into the trash.
    Written moveToTrash(const QString &id, const QDateTime &now);
    // Newest deletion first. Read through an index of its own, as the list is.
    std::vector<TrashedMatch> trash();
    // Back into the library, under a new id if its own was taken meanwhile.
    Written restoreFromTrash(const QString &trashFile, const QDateTime &now);

    // A name the library does not list yet: "{base}", else "{base} (2)", "{base} (3)" …
    QString freeName(const QString &base, const QDateTime &now);

private:
    QString trashFolder() const;
    QString rescuePath(const QString &id) const;
    QString stateText(const std::optional<std::pair<MatchInfo, QString>> &switching) const;
    Written writeState(const std::optional<std::pair<MatchInfo, QString>> &switching = {});
    Written writeEntry(const MatchInfo &info, const OpenMatchText &match);
    enum class StateTrouble { missing, unreadable, stale };
    // library.json is made again from the match files and match.json's id; true when this is the
    // first start with a library, match.json's match moving in.
    bool rebuildState(const QDateTime &now, Language language, StateTrouble trouble);
    // `matchText` is what match.json holds when it could be read (else empty), with its facts.
    void moveOpenMatchIn(const QDateTime &now,
                         Language language,
                         bool firstStart,
                         const QString &id,
                         std::string_view matchText,
                         const EntryFile::Facts &facts);
    void settleOpenMatchFile(const QDateTime &now, Language language);
    // The match's file holds exactly this match text with its info.
    bool holdsExactly(const MatchInfo &info, std::string_view matchText) const;
    // The id a match text names, or its library member names (`reading`, already made of it).
    static QString idOf(std::string_view text, const EntryFile::Reading &reading);
    void purgeTrash(const QDateTime &now);
    void noteOpened(const QString &id);

    QString m_folder;
    MatchStore m_openMatch;
    MatchStore m_state;
    LibraryIndex m_index;
    LibraryIndex m_trashIndex;
    MatchInfo m_open;
    std::vector<QString> m_recent;
    QString m_lastVideoFolder;
    // From the last scan: a file put here by hand keeps its own name.
    std::map<QString, QString> m_fileOfId;
    std::vector<LocalText> m_settleNotices;
};

// "Match 16 Dec 2026": the name of a match that has no other.
QString defaultMatchName(const QDate &date, Language language);

// A digest of the text, to tell later whether a file still holds exactly it.
QString textDigest(std::string_view text);
