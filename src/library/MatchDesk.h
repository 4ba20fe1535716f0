#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"
#include "app/Tr.h"
#include "interchange/MatchParts.h"
#include "library/MatchLibrary.h"
#include "library/VersionShelf.h"

#include <QFuture>

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include <map>

class Settings;
class Workspace;

// What a new match starts with.
struct NewMatch
{
    enum class BoardChoice { current, byDefault, file };

    QString name;
    QDate date;
    QString opponent;
    BoardChoice board = BoardChoice::current;
    QString boardFile;
};

// Which video an imported edit list's times belong to.
enum class EditListVideo { openVideo, none };

// What the desk asks the analyst when a match's video has moved.
struct RelinkPrompts
{
    // The missing video's file name: a file the analyst picked, or empty.
    std::function<QString(const QString &name)> pickVideo;
    // A picked file of another length than the match's video: whether to link it all the same.
    std::function<bool(const QString &file, Micros found, Micros stored)> acceptLength;
};

// The library as the analyst works it: every step that touches the open match goes through the
// workspace, which saves it before it is left and reopens the next one as at start. Each step says
// what it did, or why not, in a notice.
class MatchDesk : public QObject
{
    Q_OBJECT
public:
    MatchDesk(MatchLibrary &library,
              Workspace &workspace,
              Settings &settings,
              QObject *parent = nullptr);
    ~MatchDesk() override;

    MatchLibrary &library() { return m_library; }
    const MatchInfo &openInfo() const { return m_library.openInfo(); }
    // The list, the open match as the window holds it now.
    LibraryScan scan();
    // The recent matches other than the open one, newest first, at most five.
    std::vector<LibraryRow> recentRows();
    bool isSwitching() const { return m_switching; }
    // A switch, the start's reopen or a video still opening: the open match cannot be left yet.
    bool isBusy() const;
    // What keeps the desk from switching or changing the open match now: a video opening, another
    // match opening, or the start's reopen; nothing when it is free.
    std::optional<Tr> busyReason() const;

    QCoro::Task<bool> open(QString id);
    QCoro::Task<bool> create(NewMatch match);
    bool setInfo(const MatchInfo &info);
    bool duplicate(const QString &id);
    bool moveToTrash(const QString &id);
    bool restoreFromTrash(const QString &trashFile);

    // One file that carries the match, its board and its video's name, size and length.
    // ".kavrin-match" is added to a path without it.
    bool exportShare(const QString &id, QString path);
    // A shared match becomes a new match of the library; its id, or nothing.
    std::optional<QString> importShare(const QString &path);

    // The match as an edit list or as CSV: the open one as the window holds it (a running clip up
    // to now), another as its file holds it.
    Result<QByteArray, LocalText> editListOf(const QString &id);
    Result<QByteArray, LocalText> csvOf(const QString &id);
    // Writes an export the analyst asked for and says where, or why not.
    bool saveExport(const QString &path, const Result<QByteArray, LocalText> &bytes);
    // An edit list becomes a new match whose buttons are matched by name to the open match's
    // board, and whose times are taken against the open match's video and kick-off (the video
    // goes with it) when `takes` says so, else against no video; its id, or nothing with the
    // reason told. The file is read off the window's thread.
    QCoro::Task<std::optional<QString>> importEditList(QString path, EditListVideo takes);

    // The open match's video and its kick-off in it, for the import's question.
    QString openVideoPath() const;
    Micros openKickOff() const;

    void setRelinkPrompts(RelinkPrompts prompts) { m_prompts = std::move(prompts); }
    // Why the open match may not be left for another now (a recording that is its video), said
    // when a switch or a new match is asked for; nothing when it may.
    void setLeaveRefusal(std::function<std::optional<Tr>()> refusal)
    {
        m_leaveRefusal = std::move(refusal);
    }
    // The open match's video could not be found: a file of its name and size beside the shared
    // file it came from or in the folder of the last video is linked, otherwise the analyst is
    // asked for one. A file of another length is linked only when the analyst says so.
    QCoro::Task<bool> relinkMissingVideo();

    // Earlier versions of a match, newest first.
    std::vector<MatchVersion> versions(const QString &id) const { return m_versions.list(id); }
    // Brings back an earlier version, opening its match first. What the match held is kept as a
    // version before, and undo takes the restore back.
    QCoro::Task<bool> restoreVersion(QString id, QString fileName);
    // The open match chosen again from the list.
    void chooseOpenMatch() { emit chosen(); }
    // At close: the open match's file brought up to date from match.json. When match.json could
    // not take the last changes, the window's match is written to its copy in the library or
    // beside it, where the next start finds it; false when it reached no disk at all.
    bool keepOpenMatch();
    // Why the open match's last changes are not on disk, or nothing.
    std::optional<SaveProblem> saveProblem() const;
    // The window's match as a shared match file at `path`, whatever match.json holds.
    bool saveCopyOfOpenMatch(QString path);

signals:
    // The list or the open match changed.
    void changed();
    // A match was chosen and is open: the analyst goes on to tag it.
    void chosen();

private:
    // Says why when busy.
    bool refusedWhileBusy();
    OpenMatchText openMatchText() const;
    // A match's text as one shared file: its info, and of its video only the name.
    bool writeShared(std::string_view text, MatchInfo info, QString path);
    Result<MatchParts, LocalText> partsOf(const QString &id);
    // A video opened in the open match: what finds it again later.
    void noteOpenVideo();
    QString findMovedVideo(const QString &name, const std::optional<VideoFacts> &facts) const;
    // After a write of the open match: a version when one is due, written off the window's thread.
    void keepVersionIfDue();
    // Saves the open match; false, with `refused` told, when that failed.
    bool saveOpenMatch(const QString &name, Tr refused);
    QCoro::Task<bool> switchTo(MatchInfo target, std::string text);
    void tell(LocalText text);
    void tellProblem(const Written &written);
    std::optional<LibraryRow> rowOf(const QString &id);
    // The name the list last showed: a file that has become unreadable is no longer listed.
    QString nameOf(const QString &id);
    // Busy, or the open match may not be left: said, and true.
    bool refusedToLeave();

    MatchLibrary &m_library;
    Workspace &m_workspace;
    Settings &m_settings;
    QDateTime m_openChanged;
    std::map<QString, QString> m_shownNames;
    bool m_switching = false;
    bool m_relinking = false;
    std::function<std::optional<Tr>()> m_leaveRefusal;
    // The open match's library file holds what match.json holds since the last save.
    bool m_openMatchKept = false;
    VersionShelf m_versions;
    RelinkPrompts m_prompts;
    QFuture<Written> m_versionWrite;
};
