#include "core/MatchFile.h"
#include "support/WorkspaceFixture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>

namespace {

// Saves that fail on a real folder: the analyst sees why at once and for as long as it lasts, the
// last good file stays, and the first save that works again says so.
class SaveFailure : public WorkspaceFixture
{
protected:
    void tick() { QCoro::waitFor(workspace->autosave().tick()); }
    std::size_t eventsOnDisk() const
    {
        const QByteArray text = appFolder.readFile("match.json");
        const auto file = MatchFile::parse(std::string_view(text.constData(), text.size()));
        return file ? file->events.size() : 0;
    }
    QString warning() const { return workspace->notices().warningText(Language::en); }
};

TEST_F(SaveFailure, AFolderInTheWayOfTheSaveIsALastingWarningUntilASaveWorksAgain)
{
    pressAt("SHOT", seconds(10));
    tick();
    ASSERT_EQ(eventsOnDisk(), 1u);

    ASSERT_TRUE(QDir().mkpath(appFolder.filePath("match.json.tmp/held")));
    pressAt("SHOT", seconds(20));
    tick();
    EXPECT_EQ(warning(), "Not saved: match.json.tmp cannot be written. Trying again every second.");
    EXPECT_EQ(workspace->notices().warningText(Language::id),
              "Tidak tersimpan: match.json.tmp tidak dapat ditulis. Dicoba lagi setiap detik.");
    EXPECT_EQ(eventsOnDisk(), 1u) << "the last good file stays";
    // A notice of the analyst's own comes and goes; the warning stays.
    pressAt("SHOT", seconds(30));
    workspace->notices().dismiss();
    tick();
    tick();
    EXPECT_TRUE(workspace->notices().hasWarning());

    ASSERT_TRUE(QDir(appFolder.filePath("match.json.tmp")).removeRecursively());
    tick();
    EXPECT_FALSE(workspace->notices().hasWarning());
    EXPECT_EQ(notice(), "Saved again.");
    EXPECT_EQ(notice(Language::id), "Tersimpan lagi.");
    EXPECT_EQ(eventsOnDisk(), 3u);
}

TEST_F(SaveFailure, AFullDiskIsNamedAndAnImmediateSaveReportsItToo)
{
    pressAt("SHOT", seconds(10));
    // The kernel's own full device stands in for a full disk: every write to it fails with ENOSPC.
    ASSERT_TRUE(QDir().mkpath(appFolder.folder().path()));
    ASSERT_TRUE(QFile::link("/dev/full", appFolder.filePath("match.json.tmp")));
    tick();
    EXPECT_EQ(warning(), "Not saved: the disk is full. Trying again every second.");
    EXPECT_FALSE(appFolder.exists("match.json"));

    ASSERT_TRUE(QFile::link("/dev/full", appFolder.filePath("match.json.now.tmp")));
    workspace->saveMatchNow();
    EXPECT_EQ(warning(), "Not saved: the disk is full. Trying again every second.");
    EXPECT_FALSE(appFolder.exists("match.json"));

    workspace->saveMatchNow();
    EXPECT_FALSE(workspace->notices().hasWarning());
    EXPECT_EQ(eventsOnDisk(), 1u);
}

} // namespace
