#pragma once

#include "library/EntryFile.h"
#include "library/LibraryRow.h"

#include <QString>

#include <map>

// The library folder's list, kept in "index.json" beside the files it describes. A file is read
// again whenever its size or modification time differs from what the index noted, so the index
// can never show a stale row; an unchanged library costs one directory listing.
class LibraryIndex
{
public:
    static constexpr const char *kEntrySuffix = ".match.json";

    explicit LibraryIndex(QString folder);

    // Every match file of the folder. A plain match file that was put there gets an id and a name;
    // of two files with one id, the one named after it keeps it and the other gets a new one.
    LibraryScan scan(const QDateTime &now);
    // A file this program just wrote: noted without reading it again.
    void remember(const QString &fileName, const EntryFile::Facts &facts);
    void forget(const QString &fileName);
    // Gives the file at `fileName` this info, in the file and in the index.
    bool rewriteInfo(const QString &fileName, const MatchInfo &info);

private:
    struct Noted
    {
        qint64 size = -1;
        qint64 modifiedMs = 0;
        EntryFile::Trouble trouble = EntryFile::Trouble::none;
        EntryFile::Facts facts;
    };

    void load();
    void save() const;
    bool stillMatches(const Noted &noted, const QString &fileName) const;
    Noted readFile(const QString &fileName) const;

    QString m_folder;
    std::map<QString, Noted> m_files;
    bool m_loaded = false;
    bool m_dirty = false;
};
