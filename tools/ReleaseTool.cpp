// Makes the signing key pair of the updater and turns a folder of release files into a signed
// update tree: manifest.json, manifest.sig and objects/{sha256}.bin, gzip-packed.
//
//   kavrin-release keygen <secret-key-file> <public-key-file>
//   kavrin-release sign <secret-key-file> <release-folder> <version> <tree-folder> [platform]
//                       [--notes <text-file>]
//
// The secret key file is written readable by its owner only. The public key file holds the 44
// characters of base64 that the program is built with.
#include "app/JsonText.h"
#include "app/Platform.h"
#include "update/Gzip.h"
#include "update/SignedManifest.h"
#include "update/UpdateManifest.h"
#include "update/UpdatePlan.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <sodium.h>

#include <cstdio>

namespace {

// QSaveFile collects the bytes in a temporary file and puts it in place only at commit(). An open
// error or a short write ends the chain before that, so whatever stood at the path stays as it
// was.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Returns 1 so that a caller can report and leave in one statement; main hands that value on as
// the exit code.
int fail(const QString &message)
{
    std::fprintf(stderr, "kavrin-release: %s\n", qPrintable(message));
    return 1;
}

// Both paths are checked before a key is made, so a clash on the public path doesn't leave a lone
// secret file behind. The secret half is written first, then the public one.
int keygen(const QString &secretPath, const QString &publicPath)
{
    // exists() follows links and says no for a dangling one, hence the separate isSymLink() test.
    for (const QString &path : {secretPath, publicPath}) {
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return fail(
                QStringLiteral("%1 already exists; a key pair is never overwritten").arg(path));
    }
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    const QByteArray secret
        = QByteArray(reinterpret_cast<char *>(secretKey), sizeof secretKey).toBase64();
    // The raw key is wiped as soon as it has been encoded; sodium_memzero is used because a plain
    // memset on a dying buffer may be optimised away.
    sodium_memzero(secretKey, sizeof secretKey);
    // Created readable by its owner only from the first byte on, and never over another file.
    QDir().mkpath(QFileInfo(secretPath).absolutePath());
    // NewOnly makes the open itself fail if the file has appeared since the check above.
    QFile secretFile(secretPath);
    // The extra 1 counts the newline: 64 key bytes become 88 characters, so 89 bytes must be
    // written. flush() brings out write errors still hidden by buffering before the public key is
    // written.
    if (!secretFile.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || secretFile.write(secret + '\n') != secret.size() + 1 || !secretFile.flush())
        return fail(QStringLiteral("could not write %1").arg(secretPath));
    secretFile.close();
    const QByteArray publicText
        = QByteArray(reinterpret_cast<char *>(publicKey), sizeof publicKey).toBase64();
    if (!writeFile(publicPath, publicText + '\n'))
        return fail(QStringLiteral("could not write %1").arg(publicPath));
    return 0;
}

// The release's files below the folder, sorted; the problems that refuse it otherwise.
struct ReleaseFiles
{
    // Relative to the release folder; these become the paths in the manifest.
    QStringList paths;
    QStringList refusals;
};

// Walks the whole tree and gathers every refusal instead of stopping at the first, so one run
// names them all. Plain directories land in neither list, so an empty one isn't shipped.
ReleaseFiles releaseFiles(const QDir &release)
{
    ReleaseFiles found;
    // Hidden and System entries are asked for so that they can be refused; without these flags dot
    // files and broken links would be left out silently.
    QDirIterator walk(release.path(),
                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        const QString path = release.relativeFilePath(entry.filePath());
        // A link would install wherever it points; a hidden file is one nobody meant to ship.
        if (entry.isSymLink())
            found.refusals << QStringLiteral("a symbolic link: %1").arg(path);
        else if (entry.isHidden() || entry.fileName().startsWith(QLatin1Char('.')))
            found.refusals << QStringLiteral("a hidden file: %1").arg(path);
        else if (entry.isFile())
            found.paths << path;
    }
    // The walk gives no fixed order; sorting keeps the order of manifest entries the same from run
    // to run.
    found.paths.sort();
    found.refusals.sort();
    return found;
}

int sign(const QString &secretPath,
         const QString &releaseFolder,
         const QString &version,
         const QString &treeFolder,
         const QString &platform,
         const QString &notes)
{
    QFile secretFile(secretPath);
    if (!secretFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("could not read %1").arg(secretPath));
    const auto secret = SignedManifest::strictBase64(secretFile.readAll());
    // crypto_sign_detached takes no key length and reads 64 bytes, so the size has to be proven
    // here.
    if (!secret || secret->size() != crypto_sign_SECRETKEYBYTES)
        return fail(QStringLiteral("%1 is not a secret key").arg(secretPath));

    const QFileInfo releaseInfo(releaseFolder);
    if (!releaseInfo.isDir())
        return fail(QStringLiteral("the release folder %1 does not exist").arg(releaseFolder));
    const QDir release(releaseInfo.absoluteFilePath());
    const ReleaseFiles files = releaseFiles(release);
    if (!files.refusals.isEmpty())
        return fail(
            QStringLiteral("the release holds %1").arg(files.refusals.join(QStringLiteral(", "))));
    if (files.paths.isEmpty())
        return fail(QStringLiteral("the release folder %1 holds no files").arg(releaseFolder));

    UpdateManifest manifest;
    manifest.platform = platform;
    manifest.version = version;
    manifest.date = QDate::currentDate().toString(Qt::ISODate);
    manifest.notes = notes;
    // Objects are named by the hash of the unpacked content: two identical files get two manifest
    // entries but share one object, which the second pass packs again and replaces.
    for (const QString &path : files.paths) {
        const QFileInfo file(release.filePath(path));
        const auto sha256 = fileSha256(file.filePath());
        if (!sha256)
            return fail(QStringLiteral("could not read %1").arg(file.filePath()));
        // Packed a piece at a time beside its place, then renamed: any size, never half written.
        const QString object
            = QDir(treeFolder).filePath(QStringLiteral("objects/%1.bin").arg(*sha256));
        QDir().mkpath(QFileInfo(object).absolutePath());
        // Sits in the same folder as the object, so the rename stays within one file system.
        const QString part = object + QStringLiteral(".part");
        if (const auto error = Gzip::packFile(file.filePath(), part))
            return fail(QStringLiteral("could not pack %1: %2").arg(path, *error));
        // QFile::rename doesn't overwrite, so an object from an earlier run must go first.
        QFile::remove(object);
        if (!QFile::rename(part, object))
            return fail(QStringLiteral("could not write %1").arg(object));
        const bool executable = file.permissions() & QFileDevice::ExeOwner;
        // The first size is that of the unpacked file, the second that of the packed object.
        manifest.files.push_back(
            {path, *sha256, file.size(), QFileInfo(object).size(), executable});
    }

    // The signature covers exactly these bytes, so the same string is signed and written; dumping
    // the manifest again in another layout would no longer match it.
    const std::string text = dumpIndented(UpdateManifests::toJson(manifest));
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature,
                         nullptr,
                         reinterpret_cast<const unsigned char *>(text.data()),
                         text.size(),
                         reinterpret_cast<const unsigned char *>(secret->constData()));
    // Written after all objects, so a failure while packing leaves an earlier manifest and
    // signature untouched.
    const QDir tree(treeFolder);
    if (!writeFile(tree.filePath(QStringLiteral("manifest.json")), QByteArray::fromStdString(text))
        || !writeFile(tree.filePath(QStringLiteral("manifest.sig")),
                      QByteArray(reinterpret_cast<char *>(signature), sizeof signature).toBase64()))
        return fail(QStringLiteral("could not write the manifest"));
    std::printf("%s %s: %d files\n",
                qPrintable(platform),
                qPrintable(version),
                static_cast<int>(manifest.files.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // The release notes the update bar offers as "What's new".
    QString notes;
    // The option may stand anywhere. It is removed with its value so that the counts below see
    // positional arguments only: "sign k r 1.0 t --notes n.txt" has 7 arguments, finds the option
    // at 5 and leaves 5.
    if (const qsizetype at = args.indexOf(QStringLiteral("--notes")); at >= 0) {
        QFile notesFile(args.value(at + 1));
        if (at + 1 >= args.size() || !notesFile.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("could not read the notes file %1").arg(args.value(at + 1)));
        notes = QString::fromUtf8(notesFile.readAll()).trimmed();
        args.remove(at, 2);
    }
    // Has to come before keygen and sign use the library. It returns 1 if already initialised, so
    // only a negative value is a failure.
    if (sodium_init() < 0)
        return fail(QStringLiteral("libsodium could not start"));
    if (args.size() == 3 && args[0] == QLatin1String("keygen"))
        return keygen(args[1], args[2]);
    if ((args.size() == 5 || args.size() == 6) && args[0] == QLatin1String("sign"))
        return sign(args[1],
                    args[2],
                    args[3],
                    args[4],
                    args.size() == 6 ? args[5] : Platform::updatePlatform(),
                    notes);
    // Exit code 2 marks a wrong call, apart from the 1 of a failed run.
    std::fprintf(stderr,
                 "usage: kavrin-release keygen <secret-key-file> <public-key-file>\n"
                 "       kavrin-release sign <secret-key-file> <release-folder> <version> "
                 "<tree-folder> [platform] [--notes <text-file>]\n");
    return 2;
}
