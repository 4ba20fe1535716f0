// Makes the signing key pair of the updater and turns a folder of release files into a signed
// update tree: manifest.json, manifest.sig and objects/{sha256}.bin, gzip-packed.
//
//   kavrin-release keygen <secret-key-file> <public-key-file>
//   kavrin-release sign <secret-key-file> <release-folder> <version> <tree-folder> [platform]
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

bool writeFile(const QString &path,
               const QByteArray &bytes,
               QFileDevice::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    if (!file.commit())
        return false;
    return permissions == QFileDevice::Permissions() || QFile::setPermissions(path, permissions);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "kavrin-release: %s\n", qPrintable(message));
    return 1;
}

int keygen(const QString &secretPath, const QString &publicPath)
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    const QByteArray secret
        = QByteArray(reinterpret_cast<char *>(secretKey), sizeof secretKey).toBase64();
    sodium_memzero(secretKey, sizeof secretKey);
    if (!writeFile(secretPath, secret + '\n', QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(QStringLiteral("could not write %1").arg(secretPath));
    const QByteArray publicText
        = QByteArray(reinterpret_cast<char *>(publicKey), sizeof publicKey).toBase64();
    if (!writeFile(publicPath, publicText + '\n'))
        return fail(QStringLiteral("could not write %1").arg(publicPath));
    return 0;
}

int sign(const QString &secretPath,
         const QString &releaseFolder,
         const QString &version,
         const QString &treeFolder,
         const QString &platform)
{
    QFile secretFile(secretPath);
    if (!secretFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("could not read %1").arg(secretPath));
    const auto secret = SignedManifest::strictBase64(secretFile.readAll());
    if (!secret || secret->size() != crypto_sign_SECRETKEYBYTES)
        return fail(QStringLiteral("%1 is not a secret key").arg(secretPath));

    UpdateManifest manifest;
    manifest.platform = platform;
    manifest.version = version;
    manifest.date = QDate::currentDate().toString(Qt::ISODate);
    const QDir release(QFileInfo(releaseFolder).absoluteFilePath());
    QDirIterator walk(release.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths;
    while (walk.hasNext())
        paths << release.relativeFilePath(walk.next());
    paths.sort();
    for (const QString &path : paths) {
        QFile file(release.filePath(path));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("could not read %1").arg(file.fileName()));
        const QByteArray content = file.readAll();
        const QString sha256 = *fileSha256(file.fileName());
        const QByteArray packed = Gzip::pack(content);
        const QString object = QStringLiteral("objects/%1.bin").arg(sha256);
        if (!writeFile(QDir(treeFolder).filePath(object), packed))
            return fail(QStringLiteral("could not write %1").arg(object));
        const bool executable = file.permissions() & QFileDevice::ExeOwner;
        manifest.files.push_back({path, sha256, content.size(), packed.size(), executable});
    }

    const std::string text = dumpIndented(UpdateManifests::toJson(manifest));
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature,
                         nullptr,
                         reinterpret_cast<const unsigned char *>(text.data()),
                         text.size(),
                         reinterpret_cast<const unsigned char *>(secret->constData()));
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
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (sodium_init() < 0)
        return fail(QStringLiteral("libsodium could not start"));
    if (args.size() == 3 && args[0] == QLatin1String("keygen"))
        return keygen(args[1], args[2]);
    if ((args.size() == 5 || args.size() == 6) && args[0] == QLatin1String("sign"))
        return sign(args[1],
                    args[2],
                    args[3],
                    args[4],
                    args.size() == 6 ? args[5] : Platform::updatePlatform());
    std::fprintf(stderr,
                 "usage: kavrin-release keygen <secret-key-file> <public-key-file>\n"
                 "       kavrin-release sign <secret-key-file> <release-folder> <version> "
                 "<tree-folder> [platform]\n");
    return 2;
}
