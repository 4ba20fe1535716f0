#include "app/JsonStore.h"

#include "app/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Settings-like files are tiny; anything larger is not ours and is not worth reading.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
} // namespace

JsonStore::JsonStore(QString path)
    : m_path(std::move(path))
{}

Json JsonStore::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return Json::object();
    const QByteArray bytes = file.readAll();
    auto value = parseJsonText(std::string_view(bytes.constData(), bytes.size()));
    if (!value || !value->is_object())
        return Json::object();
    return std::move(*value);
}

bool JsonStore::write(const Json &object) const
{
    // Never truncated in place: a crash mid-write would leave the layout or the export options
    // empty.
    return static_cast<bool>(FileWriter::write(m_path, dumpCompact(object)));
}
