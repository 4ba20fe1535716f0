/*
 * Builds a ZIP archive in memory with its entries uncompressed. storedZip() appends each entry's
 * header, name and data to the output and, in the same pass, collects the matching directory
 * record in a second buffer, which goes behind the last entry and before the closing record. Sizes
 * and offsets are 32-bit fields and the entry count has 16 bits, so the input must fit those.
 */
#include "export/StoredZip.h"

#include <array>

namespace {

const std::array<std::uint32_t, 256> &crcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> built{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            built[n] = c;
        }
        return built;
    }();
    return table;
}

class LittleEndian
{
public:
    explicit LittleEndian(QByteArray &out)
        : m_out(out)
    {}
    LittleEndian &u16(std::uint32_t value)
    {
        m_out.append(static_cast<char>(value & 0xFF));
        m_out.append(static_cast<char>((value >> 8) & 0xFF));
        return *this;
    }
    // Low half first, so 0x04034B50 is written as the bytes 50 4B 03 04.
    LittleEndian &u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }

private:
    QByteArray &m_out;
};

constexpr std::uint32_t kVersion = 20;
constexpr std::uint32_t kUtf8Names = 0x0800;
constexpr std::uint32_t kStored = 0;
// A fixed time and date make the same entries give the same bytes.
constexpr std::uint32_t kTime = 0;
constexpr std::uint32_t kDate = 0x0021; // 1 January 1980

} // namespace

std::uint32_t crc32(const QByteArray &data)
{
    const auto &table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray storedZip(const std::vector<std::pair<QString, QByteArray>> &entries)
{
    QByteArray out;
    QByteArray directory;
    LittleEndian file(out);
    LittleEndian central(directory);
    for (const auto &[name, data] : entries) {
        const QByteArray utf8Name = name.toUtf8();
        const std::uint32_t crc = crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        // Taken before the header is appended, since the directory must point at the header's
        // first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());
        file.u32(0x04034B50).u16(kVersion).u16(kUtf8Names).u16(kStored).u16(kTime).u16(kDate);
        // The size is written twice because stored data is as long packed as unpacked.
        file.u32(crc).u32(size).u32(size).u16(static_cast<std::uint32_t>(utf8Name.size())).u16(0);
        out.append(utf8Name);
        out.append(data);

        central.u32(0x02014B50).u16(kVersion).u16(kVersion).u16(kUtf8Names).u16(kStored);
        central.u16(kTime).u16(kDate).u32(crc).u32(size).u32(size);
        central.u16(static_cast<std::uint32_t>(utf8Name.size())).u16(0).u16(0).u16(0).u16(0);
        central.u32(0).u32(offset);
        directory.append(utf8Name);
    }
    // Read before the directory is appended, while the output's length is still where the
    // directory begins.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.append(directory);
    const auto count = static_cast<std::uint32_t>(entries.size());
    file.u32(0x06054B50).u16(0).u16(0).u16(count).u16(count);
    file.u32(static_cast<std::uint32_t>(directory.size())).u32(directoryOffset).u16(0);
    return out;
}
