#pragma once

#include "app/Result.h"
#include "interchange/EditList.h"
#include "interchange/EditListRefusal.h"

#include <QByteArray>
#include <QByteArrayView>

// Reading and writing the edit list's XML. The reader takes outside input: it refuses, with the
// reason, anything it was not made for rather than guess: a DTD or an entity, nesting deeper than
// 32 levels, more than 64 MiB or 100,000 instances, bytes that do not fit the file's encoding, a
// file that is not a plain file. Entities are never expanded. An instance whose time is not a plain
// decimal number of seconds, or lies beyond a day, is read with that problem noted, for the import
// to skip and count.
namespace EditListXml {

constexpr qsizetype kMaxBytes = 64LL * 1024 * 1024;
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxInstances = 100'000;

// UTF-8, indented by two spaces; times with three decimals.
QByteArray write(const EditList &list);
Result<EditList, EditListRefusal> read(QByteArrayView bytes);
// The same from a file; one larger than the limit is refused before it is read.
Result<EditList, EditListRefusal> readFile(const QString &path);

// "12.480": seconds with three decimals, as written.
QString secondsText(double seconds);

} // namespace EditListXml
