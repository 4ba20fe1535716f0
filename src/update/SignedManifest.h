#pragma once

#include "update/UpdateManifest.h"

#include <QByteArray>

// The manifest is trusted only once its Ed25519 signature verifies against the public key built
// into the program, over the exact bytes received; only then are they read at all.
namespace SignedManifest {

// Larger answers are refused before anything is read into memory past these sizes.
inline constexpr qint64 kLongestManifest = 4 * 1024 * 1024;
inline constexpr qint64 kLongestSignature = 4 * 1024;

Result<UpdateManifest> verifyAndRead(const QByteArray &manifest,
                                     const QByteArray &signature,
                                     const QByteArray &publicKeyBase64);

// Base64 that refuses anything that is not base64, instead of skipping it.
std::optional<QByteArray> strictBase64(const QByteArray &text);

} // namespace SignedManifest
