#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The standard ZIP checksum (reflected polynomial 0xEDB88320).
std::uint32_t crc32(const QByteArray &data);

// A ZIP file whose entries are stored uncompressed, with UTF-8 names, dated 1 January 1980 so
// that the same content always gives the same bytes.
QByteArray storedZip(const std::vector<std::pair<QString, QByteArray>> &entries);
