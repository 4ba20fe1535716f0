#include "core/MatchStore.h"

#include "app/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

MatchStore::MatchStore(QString path)
    : m_path(std::move(path))
{}

QString MatchStore::folder() const
{
    return QFileInfo(m_path).absolutePath();
}

StoredText MatchStore::read() const
{
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return {StoredText::Status::missing, {}};
    QFile file(m_path);
    // A pipe or a device would block the read or never end.
    if (!Platform::isRegularFile(m_path) || !file.open(QIODevice::ReadOnly))
        return {StoredText::Status::cannotOpen, {}};
    if (file.size() > kMaxBytes)
        return {StoredText::Status::tooLarge, {}};
    // Straight into the text: a large match is tens of megabytes, not worth a second copy.
    std::string text(static_cast<std::size_t>(file.size()), '\0');
    const qint64 got = file.read(text.data(), file.size());
    if (got < 0 || file.error() != QFileDevice::NoError)
        return {StoredText::Status::cannotOpen, {}};
    text.resize(static_cast<std::size_t>(got));
    return {StoredText::Status::read, std::move(text)};
}

std::optional<std::string> MatchStore::readText() const
{
    StoredText stored = read();
    if (stored.status != StoredText::Status::read)
        return std::nullopt;
    return std::move(stored.text);
}

Written MatchStore::writeInBackgroundThread(std::string_view text) const
{
    return FileWriter::write(m_path, text, backgroundTempPath());
}

Written MatchStore::writeImmediately(std::string_view text) const
{
    return FileWriter::write(m_path, text, immediateTempPath());
}

std::variant<QString, SaveProblem> MatchStore::keepAside(const QDateTime &at) const
{
    const QString base
        = m_path + QStringLiteral(".unreadable-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    // A rename, never a copy: the bytes stay exactly as they were, and a folder moves too.
    if (!QDir().rename(m_path, target))
        return SaveProblem::ofPath(m_path, folder());
    return QFileInfo(target).fileName();
}
