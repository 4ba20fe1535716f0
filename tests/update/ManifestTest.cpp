// Update manifests: the signature over the exact bytes, every refusal with its text, safe paths,
// versions, and the plan over real files. Keys and trees come from the real release tool.
#include "app/JsonText.h"
#include "update/Gzip.h"
#include "update/LeftoverFiles.h"
#include "update/SignedManifest.h"
#include "update/UpdateLog.h"
#include "update/UpdateManifest.h"
#include "update/UpdatePlan.h"
#include "update/Updater.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sodium.h>

namespace {

// White space at both ends is trimmed, so a key, signature or log line compares without the line
// end its file may carry. A file that cannot be opened is recorded as a failure and gives an empty
// array, and the calling test goes on.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().trimmed();
}

// Creates missing parent folders first, because QFile does not, and replaces an existing file
// since WriteOnly truncates. The bytes are on disk when this returns, as the file closes with its
// scope. A failed ASSERT leaves only this helper, not the test that called it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Blocks until the tool ends, for at most 60 seconds, so its output files can be read straight
// after the call.
int releaseTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(KAVRIN_RELEASE_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return tool.exitCode();
}

// A key pair made by the release tool, and signing of any bytes with it.
struct Signer
{
    // The name keeps key files apart, so several signers can share one folder. The public key
    // stays as base64 text, the form verifyAndRead is given, while the secret key is decoded to
    // the raw bytes libsodium needs.
    explicit Signer(const QTemporaryDir &dir, const QString &name = QStringLiteral("release"))
    {
        secretPath = dir.filePath(name + ".key");
        EXPECT_EQ(releaseTool({"keygen", secretPath, dir.filePath(name + ".pub")}), 0);
        publicKey = readAll(dir.filePath(name + ".pub"));
        secretKey = *SignedManifest::strictBase64(readAll(secretPath));
    }
    QByteArray sign(const QByteArray &bytes) const
    {
        // The buffer must hold crypto_sign_BYTES (64) before the call, because libsodium writes
        // straight into it. The length output is nullptr since a detached signature has a fixed
        // size. In base64 the 64 bytes become 88 characters.
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()),
                             nullptr,
                             reinterpret_cast<const unsigned char *>(bytes.constData()),
                             static_cast<unsigned long long>(bytes.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return signature.toBase64();
    }

    QString secretPath;
    QByteArray publicKey;
    QByteArray secretKey;
};

// The base the refusal cases break one member at a time, so it must itself be valid. The hash is
// 64 lowercase hex digits, and notes, date and links are left out because a manifest may lack
// them. Size and packed describe no real file; reading a manifest does not need one.
Json goodManifest()
{
    return Json{{"app", "kavrin"},
                {"platform", "linux"},
                {"version", "0.1.7"},
                {"files",
                 Json::array({{{"path", "bin/app"},
                               {"sha256", std::string(64, 'a')},
                               {"size", 3},
                               {"packed", 23}}})}};
}

// The signature covers exact bytes, so a test must sign and verify the same result of this call,
// taken after its last edit.
QByteArray bytesOf(const Json &json)
{
    return QByteArray::fromStdString(dumpCompact(json));
}

class Manifests : public testing::Test
{
protected:
    // The folder must be declared before the signer: members are built in this order, and the
    // signer writes its keys into it. Each test gets a fresh fixture, and so its own folder and
    // key pair.
    QTemporaryDir dir;
    Signer signer{dir};
};

TEST_F(Manifests, ASignedManifestReadsWithEveryMember)
{
    Json json = goodManifest();
    json["notes"] = "Faster seeks";
    json["files"][0]["exec"] = true;
    json["links"] = Json::array({{{"path", "lib/libx.so"}, {"target", "libx.so.1"}}});
    const QByteArray bytes = bytesOf(json);
    const auto read = SignedManifest::verifyAndRead(bytes, signer.sign(bytes), signer.publicKey);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().version, "0.1.7");
    EXPECT_EQ(read.value().notes, "Faster seeks");
    // A member the manifest leaves out reads as an empty string rather than a refusal.
    EXPECT_EQ(read.value().date, "");
    EXPECT_TRUE(read.value().files.at(0).exec);
    EXPECT_EQ(read.value().links.at(0).target, "libx.so.1");
    // Writing the manifest out and reading it back must lose nothing, including the optional
    // notes, exec and links set above.
    EXPECT_EQ(UpdateManifests::fromJson(UpdateManifests::toJson(read.value())).value(),
              read.value());
}

TEST_F(Manifests, RefusedManifestsSayWhy)
{
    const Signer stranger(dir, QStringLiteral("stranger"));
    // Each edit works on a fresh copy of the good manifest, so no case sees the change of another.
    auto edited = [](std::function<void(Json &)> edit) {
        Json json = goodManifest();
        edit(json);
        return bytesOf(json);
    };
    struct Case
    {
        const char *what;
        QByteArray manifest;
        // Computed from the manifest bytes, so a row can sign exactly what it sends, sign
        // something else, or return text that is no signature.
        std::function<QByteArray(const QByteArray &)> signature;
        const char *error;
    };
    const auto ours = [this](const QByteArray &bytes) {
        return signer.sign(bytes);
    };
    const QByteArray good = bytesOf(goodManifest());
    // Rows about content use our own valid signature, so the refusal must come from the content
    // and not from the signature check. The too short signature is well-formed base64, but its 8
    // characters can hold at most 6 of the 64 bytes.
    const Case cases[] = {
        {"signed over other white space",
         good,
         [&](const QByteArray &) {
             // The right key signs the same JSON, only indented. It must still fail, which shows
             // that the received bytes are checked and not a parsed and rewritten form of them.
             return signer.sign(QByteArray::fromStdString(dumpIndented(goodManifest())));
         },
         "update signature does not match"},
        {"signed by another key",
         good,
         [&](const QByteArray &b) { return stranger.sign(b); },
         "update signature does not match"},
        {"signature not base64",
         good,
         [](const QByteArray &) { return QByteArray("not*base64!"); },
         "update signature unreadable"},
        {"signature too short",
         good,
         [](const QByteArray &) { return QByteArray("c2hvcnQ="); },
         "update signature unreadable"},
        {"not JSON", "{\"app\": ", ours, "update list unreadable"},
        {"not an object", "[1, 2]", ours, "update list unreadable"},
        {"not UTF-8", "{\"app\": \"kavrin\xff\"}", ours, "update list unreadable"},
        {"wrong app", edited([](Json &j) { j["app"] = "other"; }), ours, "not a Kavrin update"},
        {"uppercase hash",
         edited([](Json &j) { j["files"][0]["sha256"] = std::string(64, 'A'); }),
         ours,
         "bad hash for bin/app"},
        {"short hash",
         edited([](Json &j) { j["files"][0]["sha256"] = "abc"; }),
         ours,
         "bad hash for bin/app"},
        {"no files",
         edited([](Json &j) { j["files"] = Json::array(); }),
         ours,
         "the update lists no files"},
        {"empty path",
         edited([](Json &j) { j["files"][0]["path"] = ""; }),
         ours,
         "unsafe path in update: "},
        {"backslash",
         edited([](Json &j) { j["files"][0]["path"] = "bin\\app"; }),
         ours,
         "unsafe path in update: bin\\app"},
        {"absolute",
         edited([](Json &j) { j["files"][0]["path"] = "/etc/x"; }),
         ours,
         "unsafe path in update: /etc/x"},
        {"drive letter",
         edited([](Json &j) { j["files"][0]["path"] = "C:/Windows/x.dll"; }),
         ours,
         "unsafe path in update: C:/Windows/x.dll"},
        {"escape",
         edited([](Json &j) { j["files"][0]["path"] = "bin/../../evil.dll"; }),
         ours,
         "unsafe path in update: bin/../../evil.dll"},
        {"link escaping by its target",
         edited([](Json &j) {
             // A target counts from the folder of its link: lib/ joined with ../../etc/passwd
             // gives ../etc/passwd, which leaves the install. The error names this joined path,
             // not the target as written.
             j["links"] = Json::array({{{"path", "lib/x"}, {"target", "../../etc/passwd"}}});
         }),
         ours,
         "unsafe path in update: ../etc/passwd"},
        {"link to an absolute target",
         edited([](Json &j) {
             // An absolute target is not joined to the link's folder, so the error shows it
             // unchanged. The link's own path, x, is acceptable, which leaves the target as the
             // only reason.
             j["links"] = Json::array({{{"path", "x"}, {"target", "/etc/x"}}});
         }),
         ours,
         "unsafe path in update: /etc/x"},
    };
    for (const Case &c : cases) {
        const auto read
            = SignedManifest::verifyAndRead(c.manifest, c.signature(c.manifest), signer.publicKey);
        // Stops the test when a manifest is accepted, because the next line reads an error that
        // would not exist.
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), QString::fromUtf8(c.error)) << c.what;
    }
    // One byte over the limit. It is signed with the right key over these very bytes, so a
    // signature mismatch cannot be what refuses it.
    const QByteArray huge(SignedManifest::kLongestManifest + 1, ' ');
    EXPECT_FALSE(SignedManifest::verifyAndRead(huge, signer.sign(huge), signer.publicKey));
}

TEST(UpdatePaths, SafeAndUnsafe)
{
    // Dots are judged by where the path ends up: a/b/../c stays inside as a/c. In ..x/y the first
    // part is an ordinary name that merely starts with two dots.
    for (const char *safe : {"bin/./app.dll", "app", "a/b/../c", "..x/y"})
        EXPECT_FALSE(UpdateManifests::unsafePathError(QString::fromLatin1(safe))) << safe;
    // a/../../x goes down one folder and up two, so it ends outside. Drive letters and backslashes
    // are refused in the text itself, whatever system the test runs on.
    for (const char *unsafe : {"", "..", "../x", "a/../../x", "/x", "c:x", "a\\b"})
        EXPECT_TRUE(UpdateManifests::unsafePathError(QString::fromLatin1(unsafe))) << unsafe;
}

TEST(UpdateVersions, OnlyTheFirstThreeNumbersCount)
{
    const std::tuple<const char *, int> cases[] = {
        {"0.1.6", 0},
        {"0.1.7", 1},
        {"0.1.10", 1},
        {"0.2", 1},
        {"0.1.6.9", 0},
        {"0.1.5", -1},
        {"0.1", -1},
        {"x.1.7", 1},
        {" 0 . 1 . 7 ", 1},
        {"", -1},
    };
    for (const auto &[version, sign] : cases)
        EXPECT_EQ(UpdateManifests::compareVersions(QString::fromLatin1(version), "0.1.6"), sign)
            << version;
}

TEST_F(Manifests, TheReleaseToolsTreeVerifiesAndPlansOnlyWhatDiffers)
{
    const QString release = dir.filePath("release");
    writeAll(release + "/bin/app", "new program");
    writeAll(release + "/readme.txt", "same");
    writeAll(release + "/data/board.json", "{}");
    ASSERT_EQ(
        releaseTool({"sign", signer.secretPath, release, "0.1.7", dir.filePath("tree"), "linux"}),
        0);
    const auto read = SignedManifest::verifyAndRead(readAll(dir.filePath("tree/manifest.json")),
                                                    readAll(dir.filePath("tree/manifest.sig")),
                                                    signer.publicKey);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_EQ(read.value().files.size(), 3u);
    for (const UpdateFile &file : read.value().files) {
        const QByteArray packed = readAll(dir.filePath("tree/objects/" + file.sha256 + ".bin"));
        EXPECT_EQ(packed.size(), file.packed);
        // The second argument is the most bytes that may come out. The exact size is enough and
        // one less must fail: "new program" has 11 bytes, so a limit of 10 refuses it. This keeps
        // a packed object from growing past the size the signed manifest states.
        const auto unpacked = Gzip::unpack(packed, file.size);
        ASSERT_TRUE(unpacked) << file.path.toStdString();
        EXPECT_EQ(unpacked->size(), file.size);
        EXPECT_FALSE(Gzip::unpack(packed, file.size - 1)) << "stops at the file's size";
    }

    const QString install = dir.filePath("install");
    // "old program" and "new program" are both 11 bytes long, so only a comparison of content can
    // tell that this file needs replacing.
    writeAll(install + "/bin/app", "old program");
    writeAll(install + "/readme.txt", "same");
    QStringList planned;
    for (const UpdateFile &file : planUpdate(read.value(), install))
        planned << file.path;
    // The readme is left out because its content already matches, and board.json is planned
    // because the install lacks it. The order is compared too.
    EXPECT_EQ(planned, QStringList({"bin/app", "data/board.json"}));
}

TEST(UpdateLogFile, StartsAfreshPastItsLimit)
{
    QTemporaryDir dir;
    // The Kavrin folder does not exist yet, so the first append has to create it.
    const UpdateLog log(dir.filePath("Kavrin/update.log"));
    log.append("check: up to date (0.1.6, server 0.1.6)");
    const QByteArray first = readAll(log.path());
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{6} check: up "
                                   "to date \\(0\\.1\\.6, server 0\\.1\\.6\\)$")
                    .match(QString::fromUtf8(first))
                    .hasMatch())
        << first.toStdString();
    // One byte past the limit, so the next append must drop the old content instead of adding to
    // it. What remains is one line of about 50 characters: a 26-character time, a space and the
    // message.
    writeAll(log.path(), QByteArray(UpdateLog::kLongest + 1, 'x'));
    log.append("check failed: HTTP 500");
    EXPECT_TRUE(readAll(log.path()).endsWith("check failed: HTTP 500"));
    EXPECT_LT(QFileInfo(log.path()).size(), 100);
}

} // namespace

namespace {

TEST(LeftoverFiles, OnlyPlainOldFilesGo)
{
    // Only app.dll.kavrin-old meets every condition: it has the suffix, is a regular file and lies
    // directly in the folder. Each other entry breaks one of them and must survive.
    QTemporaryDir dir;
    writeAll(dir.filePath("app.dll.kavrin-old"), "old");
    writeAll(dir.filePath("app.dll"), "new");
    writeAll(dir.filePath("sub/inner.kavrin-old"), "old, but not directly in the folder");
    QDir().mkpath(dir.filePath("plugins.kavrin-old"));
    writeAll(dir.filePath("target"), "kept");
    QFile::link(dir.filePath("target"), dir.filePath("link.kavrin-old"));

    removeLeftoverOldFiles(dir.path());
    EXPECT_FALSE(QFile::exists(dir.filePath("app.dll.kavrin-old")));
    EXPECT_TRUE(QFile::exists(dir.filePath("app.dll")));
    EXPECT_TRUE(QFile::exists(dir.filePath("sub/inner.kavrin-old")));
    EXPECT_TRUE(QFileInfo(dir.filePath("plugins.kavrin-old")).isDir());
    // Looks at the link itself; QFile::exists would follow it and report on the target instead.
    EXPECT_TRUE(QFileInfo(dir.filePath("link.kavrin-old")).isSymLink());
    removeLeftoverOldFiles(dir.filePath("missing")); // nothing to list: nothing happens
}

} // namespace

namespace {

TEST(UpdateBackoff, WaitsGrowStepByStepAndStayAtTheLast)
{
    using namespace std::chrono_literals;
    // Attempts count from 1, so the first wait is the first step. Past the end of the list the
    // last step repeats, which is why attempts 7 to 10 all wait 60 seconds.
    const auto steps = Updater::builtInSettings({}, {}).backoff;
    std::vector<std::chrono::milliseconds> waits;
    for (int attempt = 1; attempt <= 10; ++attempt)
        waits.push_back(Updater::backoffAfter(attempt, steps));
    EXPECT_EQ(
        waits,
        (std::vector<std::chrono::milliseconds>{2s, 4s, 8s, 15s, 30s, 30s, 60s, 60s, 60s, 60s}));
    // The last attempt has no wait after it, so eight waits are added: 2 + 4 + 8 + 15 + 30 + 30 +
    // 60 + 60 = 209 seconds.
    std::chrono::milliseconds objectWaits{0};
    for (int attempt = 1; attempt < 9; ++attempt) // nine attempts wait eight times
        objectWaits += Updater::backoffAfter(attempt, steps);
    EXPECT_EQ(objectWaits, 209s);
}

} // namespace
