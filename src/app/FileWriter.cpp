/*
 * Each step that can fail returns early with its own SaveProblem, and an empty Written means the
 * rename went through. The QByteArray overload only forwards its bytes.
 */
#include "app/FileWriter.h"

#include "app/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FileWriter {

Written write(const QString &path, std::string_view bytes, const QString &temporary)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString tempPath = temporary.isEmpty() ? path + QStringLiteral(".tmp") : temporary;
    if (!QDir().mkpath(folder))
        return {SaveProblem::ofPath(path, folder)};
    QFile file(tempPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {SaveProblem::ofWrite(file, folder)};
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure, and the flush is then skipped.
    const bool written = file.write(bytes.data(), size) == size && Platform::flushToDisk(file);
    if (!written) {
        // Taken before close(), which may reset the error state that ofWrite reads.
        const SaveProblem problem = SaveProblem::ofWrite(file, folder);
        file.close();
        QFile::remove(tempPath);
        return {problem};
    }
    // Closed before the rename, because Windows can refuse to move a file that is still open.
    file.close();
    if (!Platform::replaceFile(tempPath, path))
        return {SaveProblem::ofPath(path, folder)};
    return {};
}

Written write(const QString &path, const QByteArray &bytes, const QString &temporary)
{
    return write(path,
                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                 temporary);
}

} // namespace FileWriter
