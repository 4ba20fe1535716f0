#pragma once

#include "app/Result.h"
#include "interchange/EditListRefusal.h"

#include <QByteArrayView>
#include <QString>

// An XML file's bytes as text, in the encoding the file says it has: a byte-order mark (UTF-8,
// UTF-16 LE or BE), else the declaration's encoding (UTF-8, ISO-8859-1, windows-1252, US-ASCII),
// else UTF-8. Bytes that do not fit that encoding, and encodings Kavrin does not know, refuse the
// file with the reason rather than be guessed at. The text's declaration then names UTF-8, so that
// it reads the same as UTF-8 bytes.
Result<QString, EditListRefusal> xmlText(QByteArrayView bytes);
