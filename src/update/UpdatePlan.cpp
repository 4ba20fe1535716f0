/*
 * Compares each file a manifest names with the install folder, by size and SHA-256, and returns
 * those that are absent or differ as the plan of what to download.
 */
#include "update/UpdatePlan.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QString> fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return QString::fromLatin1(hash.result().toHex());
}

bool holdsFile(const QString &path, const UpdateFile &file)
{
    const QFileInfo info(path);
    // Size is compared first, so a file of another length is turned down without being read and
    // hashed.
    return info.isFile() && info.size() == file.size && fileSha256(path) == file.sha256;
}

std::vector<UpdateFile> planUpdate(const UpdateManifest &manifest, const QString &installFolder)
{
    std::vector<UpdateFile> plan;
    const QDir folder(installFolder);
    for (const UpdateFile &file : manifest.files) {
        if (!holdsFile(folder.filePath(file.path), file))
            plan.push_back(file);
    }
    return plan;
}
