#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

// One cell of a sheet: nothing, a text, an integer or a floating-point number.
using SheetCell = std::variant<std::monostate, QString, std::int64_t, double>;
using SheetRow = std::vector<SheetCell>;

// A spreadsheet written without any spreadsheet or compression library: XML parts with inline
// strings in a stored ZIP, one part per sheet.
namespace XlsxWriter {

struct Sheet
{
    QString name;
    std::vector<SheetRow> rows;
};

// 1 = A, 26 = Z, 27 = AA.
QString columnLetters(int position);
// &, <, > and the double quote as entities; control characters other than tab, line feed and
// carriage return removed.
QString escapeText(const QString &text);
// The shortest decimal that reads back as the same number, with at least one fraction digit.
QString numberText(double value);
QByteArray sheetXml(const std::vector<SheetRow> &rows);
QByteArray xlsx(const std::vector<Sheet> &sheets);
QByteArray xlsx(const std::vector<SheetRow> &rows,
                const QString &sheetName = QStringLiteral("Clips"));

} // namespace XlsxWriter
