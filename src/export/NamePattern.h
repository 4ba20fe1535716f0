#pragma once

#include "app/JsonText.h"
#include "app/Micros.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

struct ExportItem;

// The pieces a clip's file name can hold, in their default order.
enum class NamePart { number, tag, labels, time };
inline constexpr std::array kNameParts{
    NamePart::number, NamePart::tag, NamePart::labels, NamePart::time};
QString namePartName(NamePart part);
std::optional<NamePart> namePartFromName(const QString &name);

struct NamePattern
{
    std::vector<NamePart> parts{kNameParts.begin(), kNameParts.end()};
    QString separator = QStringLiteral("_");
    QStringList labelOrder;
    QSet<QString> hiddenLabels;

    bool operator==(const NamePattern &) const = default;
};

// Runs of anything but ASCII letters and digits become one "-"; "-" at either end goes.
QString sanitisedName(const QString &name);
// "12m05s": whole minutes, then seconds within the minute.
QString timePiece(Micros fileStart);
// The file name with ".mp4"; without the number and the time it starts with the number anyway,
// so names stay unique.
QString clipFileName(const NamePattern &pattern, const ExportItem &item);
// The names of one run, in order: a name met again (letter case aside, as Windows sees files)
// gets " (2)", " (3)" before ".mp4", so that no clip is written over another.
QStringList clipFileNames(const NamePattern &pattern, const std::vector<ExportItem> &items);

// "export.json": an empty object (a missing or damaged file) leaves the defaults.
Json namePatternToJson(const NamePattern &pattern);
NamePattern namePatternFromJson(const Json &object);
