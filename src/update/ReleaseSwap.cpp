/*
 * Replaces files by renaming the old one aside and moving the staged one in, with a journal on
 * disk as the record of what to do next. putInPlace() writes the journal and then swaps file by
 * file; accept() sets its flag and deletes the kept files, undo() moves them back, and both delete
 * the journal last. settleInterrupted() reads the flag and calls one of the two. Each of them
 * reads the journal afresh, so they work in a later process as well as in the one that swapped.
 */
#include "update/ReleaseSwap.h"

#include "app/FileWriter.h"

#include "app/JsonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

const QString kKeptSuffix = QStringLiteral(".kavrin-old");

struct JournalEntry
{
    QString path;
    // The install folder held a file there, now kept under the kept name.
    bool replaced = false;
};

struct Journal
{
    bool accepted = false;
    std::vector<JournalEntry> entries;
};

QString journalPath(const QString &installFolder)
{
    return QDir(installFolder).filePath(QString::fromLatin1(ReleaseSwap::kJournalName));
}

bool writeJournal(const QString &installFolder, const Journal &journal)
{
    Json files = Json::array();
    for (const JournalEntry &entry : journal.entries)
        files.push_back({{"path", entry.path.toStdString()}, {"replaced", entry.replaced}});
    const Json object = {{"accepted", journal.accepted}, {"files", files}};
    return static_cast<bool>(FileWriter::write(journalPath(installFolder), dumpIndented(object)));
}

// Nothing is returned only when the file cannot be opened. Unreadable content gives an empty,
// unaccepted journal instead, for which undo() has no files to touch and just removes the journal.
// An "accepted" that is not a boolean counts as false.
std::optional<Journal> readJournal(const QString &installFolder)
{
    QFile file(journalPath(installFolder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto json = parseJsonText(file.readAll().toStdString());
    Journal journal;
    if (!json || !json->is_object())
        return journal; // a journal cut short while written: nothing was renamed yet
    const auto accepted = json->find("accepted");
    journal.accepted = accepted != json->end() && accepted->is_boolean() && accepted->get<bool>();
    const auto files = json->find("files");
    if (files == json->end() || !files->is_array())
        return journal;
    for (const Json &entry : *files) {
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string())
            continue;
        const auto replaced = entry.find("replaced");
        journal.entries.push_back(
            {QString::fromStdString(entry["path"].get<std::string>()),
             replaced != entry.end() && replaced->is_boolean() && replaced->get<bool>()});
    }
    return journal;
}

void step(const ReleaseSwap::StepHook &afterStep)
{
    if (afterStep)
        afterStep();
}

void makeExecutable(const QString &path)
{
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser
                              | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

} // namespace

namespace ReleaseSwap {

std::optional<QString> putInPlace(const QString &installFolder,
                                  const std::vector<SwapFile> &files,
                                  const StepHook &afterStep)
{
    const QDir install(installFolder);
    Journal journal;
    // A kept file left by an earlier update would be taken for this one's: it goes first.
    for (const SwapFile &file : files) {
        const QString target = install.filePath(file.path);
        const QString kept = target + kKeptSuffix;
        if (QFileInfo::exists(kept) && !QFile::remove(kept))
            return QStringLiteral("%1 cannot be moved aside").arg(file.path);
        // Recorded before anything moves, because undo() later chooses by it between bringing an
        // old file back and deleting a new one.
        journal.entries.push_back({file.path, QFileInfo::exists(target)});
    }
    // Up to here no installed file has been touched, so these early failures return without
    // undo().
    if (!writeJournal(installFolder, journal))
        return QStringLiteral("the swap journal cannot be written");
    step(afterStep);

    // How many paths still take each staged file: all but the last take a copy.
    std::map<QString, int> usesLeft;
    // Two paths sharing one staged file give a count of 2: the first brings it to 1 and copies,
    // the second brings it to 0 and may take the file itself.
    for (const SwapFile &file : files)
        ++usesLeft[file.staged];
    std::optional<QString> error;
    for (const SwapFile &file : files) {
        const QString target = install.filePath(file.path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFileInfo::exists(target)) {
            // Neither QFile::rename nor QFile::copy overwrites an existing file, so the target's
            // name has to be free before the new file can take it.
            if (!QFile::rename(target, target + kKeptSuffix)) {
                error = QStringLiteral("%1 cannot be moved aside").arg(file.path);
                break;
            }
            step(afterStep);
        }
        const bool lastUse = --usesLeft[file.staged] == 0;
        const bool placed
            = lastUse ? QFile::rename(file.staged, target)
                            || (QFile::copy(file.staged, target) && QFile::remove(file.staged))
                      : QFile::copy(file.staged, target);
        if (!placed) {
            error = QStringLiteral("%1 cannot be written").arg(file.path);
            break;
        }
        if (file.exec)
            makeExecutable(target);
        step(afterStep);
    }
    if (error) {
        // Works from the journal on disk, which also lists files the loop never reached. Those
        // marked replaced have no kept file and are skipped; for the others there is nothing to
        // delete.
        undo(installFolder);
        return error;
    }
    return std::nullopt;
}

void accept(const QString &installFolder, const StepHook &afterStep)
{
    std::optional<Journal> journal = readJournal(installFolder);
    if (!journal)
        return;
    // The flag must be on disk before the first kept file is deleted. Otherwise a crash in between
    // would lead to undo(), which could restore only the files still kept and leave the rest new.
    journal->accepted = true;
    if (!writeJournal(installFolder, *journal))
        return;
    step(afterStep);
    const QDir install(installFolder);
    bool allGone = true;
    for (const JournalEntry &entry : journal->entries) {
        const QString kept = install.filePath(entry.path) + kKeptSuffix;
        if (entry.replaced && QFileInfo::exists(kept)) {
            // The removal stands left of && so that it is tried for every kept file, even after an
            // earlier one failed.
            allGone = QFile::remove(kept) && allGone;
            step(afterStep);
        }
    }
    if (allGone)
        QFile::remove(journalPath(installFolder));
}

void undo(const QString &installFolder, const StepHook &afterStep)
{
    const std::optional<Journal> journal = readJournal(installFolder);
    if (!journal)
        return;
    const QDir install(installFolder);
    for (const JournalEntry &entry : journal->entries) {
        const QString target = install.filePath(entry.path);
        const QString kept = target + kKeptSuffix;
        if (entry.replaced) {
            // Without a kept file the old one was never moved: it is still in place.
            if (!QFileInfo::exists(kept))
                continue;
            // The new file goes first because the rename needs a free name. After a crash between
            // the two lines the kept file still exists, and running undo() again completes the
            // rename.
            QFile::remove(target);
            QFile::rename(kept, target);
        } else {
            QFile::remove(target);
        }
        step(afterStep);
    }
    QFile::remove(journalPath(installFolder));
}

// The flag alone picks the direction. A swap whose files are all in place but which was never
// accepted is undone too, so accept() has to come before the next call of this function.
bool settleInterrupted(const QString &installFolder)
{
    const std::optional<Journal> journal = readJournal(installFolder);
    if (!journal)
        return false;
    if (journal->accepted)
        accept(installFolder);
    else
        undo(installFolder);
    return true;
}

} // namespace ReleaseSwap
