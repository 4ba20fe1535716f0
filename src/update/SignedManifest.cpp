/*
 * Takes a manifest from raw bytes to an UpdateManifest through checks in a fixed order: sizes,
 * base64, key and signature lengths, signature, UTF-8, JSON, and last the field checks of
 * UpdateManifests::fromJson(). The first check that fails returns an error and ends the call.
 */
#include "update/SignedManifest.h"

#include <QStringDecoder>

#include <sodium.h>

namespace SignedManifest {

std::optional<QByteArray> strictBase64(const QByteArray &text)
{
    // Trimming allows a line break at the end of the text, while one in the middle still fails.
    const auto decoded
        = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

Result<UpdateManifest> verifyAndRead(const QByteArray &manifest,
                                     const QByteArray &signature,
                                     const QByteArray &publicKeyBase64)
{
    if (manifest.size() > kLongestManifest || signature.size() > kLongestSignature)
        return Result<UpdateManifest>::failure(QStringLiteral("update list too large"));
    const auto signatureBytes = strictBase64(signature);
    const auto key = strictBase64(publicKeyBase64);
    // The verify call takes no lengths for signature and key and reads a fixed number of bytes
    // from each, so shorter input must stop here.
    if (!signatureBytes || !key || signatureBytes->size() != crypto_sign_BYTES
        || key->size() != crypto_sign_PUBLICKEYBYTES)
        return Result<UpdateManifest>::failure(QStringLiteral("update signature unreadable"));
    // sodium_init() returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0
        || crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(signatureBytes->constData()),
               reinterpret_cast<const unsigned char *>(manifest.constData()),
               static_cast<unsigned long long>(manifest.size()),
               reinterpret_cast<const unsigned char *>(key->constData()))
               != 0)
        return Result<UpdateManifest>::failure(QStringLiteral("update signature does not match"));

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts when the result becomes a QString; hasError() means something only
    // after this line.
    const QString text = utf8(manifest);
    const std::optional<Json> parsed
        = utf8.hasError() ? std::nullopt : parseJsonText(text.toStdString());
    if (!parsed || !parsed->is_object())
        return Result<UpdateManifest>::failure(QStringLiteral("update list unreadable"));
    return UpdateManifests::fromJson(*parsed);
}

} // namespace SignedManifest
