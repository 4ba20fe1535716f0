#include "core/MatchStore.h"

#include "app/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A real match is well below a megabyte; a file far larger is not one of ours.
constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;
} // namespace

MatchStore::MatchStore(QString path)
    : m_path(std::move(path))
{}

std::optional<std::string> MatchStore::readText() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool MatchStore::writeInBackgroundThread(const std::string &text) const
{
    return writeThrough(backgroundTempPath(), text);
}

bool MatchStore::writeImmediately(const std::string &text) const
{
    return writeThrough(immediateTempPath(), text);
}

bool MatchStore::writeThrough(const QString &tempPath, const std::string &text) const
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QFile file(tempPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto size = static_cast<qint64>(text.size());
    const bool written = file.write(text.data(), size) == size && Platform::flushToDisk(file);
    file.close();
    if (!written) {
        QFile::remove(tempPath);
        return false;
    }
    return Platform::replaceFile(tempPath, m_path);
}
