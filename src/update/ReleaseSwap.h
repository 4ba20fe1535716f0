#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One file a swap puts in place: where it goes below the install folder, the verified staged file
// it comes from (several paths may share one), and whether it must be executable.
struct SwapFile
{
    QString path;
    QString staged;
    bool exec = false;
};

// Puts a release's files in place so that a crash at any moment leaves the old release or the new
// one, never a mix. Every replaced file is kept as "{path}.kavrin-old" until the new release is
// accepted; a journal in the install folder, written before the first rename, names the files and
// says whether the swap was accepted, so that the next start can finish or undo it.
namespace ReleaseSwap {

inline constexpr char kJournalName[] = ".kavrin-swap.json";

// Called after every change on disk; a test seam that kills its process there.
using StepHook = std::function<void()>;

// Moves the staged files in. On failure every file is put back and the journal removed; the
// error names the file. On success the old files are still kept: accept() or undo() follows.
std::optional<QString> putInPlace(const QString &installFolder,
                                  const std::vector<SwapFile> &files,
                                  const StepHook &afterStep = {});
// The new release stays: the kept old files go, then the journal. An old file that cannot be
// deleted yet (a running program on Windows) keeps the journal for the next start.
void accept(const QString &installFolder, const StepHook &afterStep = {});
// The old release comes back, byte for byte, and the journal goes.
void undo(const QString &installFolder, const StepHook &afterStep = {});
// At start: a swap a crash cut short is undone, or finished if it had been accepted. Nothing
// happens without a journal. True when something was settled.
bool settleInterrupted(const QString &installFolder);

} // namespace ReleaseSwap
