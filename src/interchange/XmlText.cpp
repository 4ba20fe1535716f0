/*
 * Turns the raw bytes of an XML file into a QString, or into a refusal that says why. A byte-order
 * mark decides the encoding first, then the XML declaration, then UTF-8 by default; the chosen
 * decoder rejects bytes it cannot map. Only after decoding is the declaration rewritten to name
 * UTF-8, since the original name is needed to pick the decoder.
 */
#include "interchange/XmlText.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>

namespace {

// windows-1252 differs from ISO-8859-1 only in 0x80-0x9F; 0 marks the five bytes it leaves
// undefined.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// `detail` fills the place in the refusal's text, such as an encoding or a byte; it stays empty
// for reasons without one.
Result<QString, EditListRefusal> refused(EditListRefusal::Why why, QString detail = {})
{
    return Result<QString, EditListRefusal>::failure({why, std::move(detail), {}});
}

Result<QString, EditListRefusal>
decoded(QByteArrayView bytes, QStringConverter::Encoding encoding, const char *name)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of something to
    // finish in a later call.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    // decode() does its work only when converted to a QString, so hasError() has to be asked after
    // this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return refused(EditListRefusal::Why::bytesNotInEncoding, QString::fromLatin1(name));
    return text;
}

Result<QString, EditListRefusal> windows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Outside 0x80-0x9F the byte value is the code point itself.
        if (byte < 0x80 || byte > 0x9F) {
            text.append(QChar(byte));
            continue;
        }
        // 0x80 reads entry 0 and 0x9F entry 31, the last. For 0x81 entry 1 is 0, so the file is
        // refused with the detail "0x81".
        const char16_t mapped = kWindows1252High[byte - 0x80];
        if (mapped == 0)
            return refused(EditListRefusal::Why::undefinedByte,
                           QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0')));
        text.append(QChar(mapped));
    }
    return text;
}

// The encoding named in `<?xml ... encoding="..."?>`, lower case; empty without one.
QString declaredEncoding(QByteArrayView bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml[^>]*?\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]{1,40})[\"']"));
    // Read as Latin-1 because that cannot fail on any byte while the encoding is still unknown. A
    // declaration that names its encoding beyond the first 256 bytes counts as naming none.
    const QString head = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 256)));
    const auto match = declaration.match(head);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

} // namespace

namespace {

// The declaration names UTF-8 from here on, for a reader that is handed the text as UTF-8.
QString declaringUtf8(QString text)
{
    // The first group keeps everything up to the quoted name, so only the name and its quotes
    // change. Text without an encoding in its declaration passes through as it is.
    static const QRegularExpression encoding(
        QStringLiteral("^(\\s*<\\?xml[^>]*?\\bencoding\\s*=\\s*)[\"'][^\"']*[\"']"));
    text.replace(encoding, QStringLiteral("\\1\"UTF-8\""));
    return text;
}

Result<QString, EditListRefusal> decodedText(QByteArrayView bytes);

} // namespace

Result<QString, EditListRefusal> xmlText(QByteArrayView bytes)
{
    auto text = decodedText(bytes);
    if (!text)
        return text;
    return declaringUtf8(std::move(text).value());
}

namespace {

Result<QString, EditListRefusal> decodedText(QByteArrayView bytes)
{
    // The marks are cut off before decoding, so the text begins with the declaration, where the
    // pattern in declaringUtf8 expects it. A mark also outranks a declaration that names something
    // else.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decoded(bytes.sliced(3), QStringConverter::Utf8, "UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return decoded(bytes.sliced(2), QStringConverter::Utf16LE, "UTF-16");
    if (bytes.startsWith("\xFE\xFF"))
        return decoded(bytes.sliced(2), QStringConverter::Utf16BE, "UTF-16");
    const QString encoding = declaredEncoding(bytes);
    if (encoding.isEmpty() || encoding == QLatin1String("utf-8")
        || encoding == QLatin1String("utf8"))
        return decoded(bytes, QStringConverter::Utf8, "UTF-8");
    if (encoding == QLatin1String("iso-8859-1") || encoding == QLatin1String("latin1")
        || encoding == QLatin1String("latin-1") || encoding == QLatin1String("iso_8859-1"))
        return decoded(bytes, QStringConverter::Latin1, "ISO-8859-1");
    if (encoding == QLatin1String("windows-1252") || encoding == QLatin1String("cp1252"))
        return windows1252(bytes);
    if (encoding == QLatin1String("us-ascii") || encoding == QLatin1String("ascii")) {
        // Checked by hand, as fromLatin1 would quietly accept bytes above 0x7F.
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) > 0x7F)
                return refused(EditListRefusal::Why::bytesNotInEncoding,
                               QStringLiteral("US-ASCII"));
        return QString::fromLatin1(bytes);
    }
    // Reached only without a mark, and also for names such as "utf-16le".
    if (encoding.startsWith(QLatin1String("utf-16")))
        return refused(EditListRefusal::Why::utf16WithoutMark);
    return refused(EditListRefusal::Why::unknownEncoding, encoding);
}

} // namespace
