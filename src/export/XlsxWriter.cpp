/*
 * Builds an XLSX workbook in memory as a set of XML parts and hands them to storedZip(), which
 * packs them into the finished bytes. xlsx() starts with the parts that tie the package together
 * and then adds one worksheet per sheet; sheetXml() walks the rows, and appendCell() turns a cell
 * into markup according to its variant type. Sheets are numbered from 1, and the content types,
 * the workbook, its relationships and the entry names must agree on those numbers.
 */
#include "export/XlsxWriter.h"

#include "export/StoredZip.h"

#include <charconv>

namespace XlsxWriter {

namespace {

const char *const kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const char *const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the r: namespace of the workbook and as the prefix of the relationship types, to
// which a slash and a word such as "worksheet" are added.
const char *const kRelationships
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const kPackageRelationships
    = "http://schemas.openxmlformats.org/package/2006/relationships";

// The declaration has to be the very start of a part, and the body is encoded as UTF-8 because the
// declaration says so.
QByteArray part(const QString &body)
{
    return QByteArray(kDeclaration) + body.toUtf8();
}

QByteArray contentTypes(std::size_t sheets)
{
    QString types = QStringLiteral(
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)");
    // Each worksheet needs its own Override, since the Default for the xml extension only says
    // application/xml.
    for (std::size_t i = 1; i <= sheets; ++i)
        types
            += QStringLiteral(
                   R"(<Override PartName="/xl/worksheets/sheet%1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)")
                   .arg(i);
    return part(types + QStringLiteral("</Types>"));
}

QByteArray relationship(const char *type, const char *target)
{
    return part(
        QStringLiteral(
            R"(<Relationships xmlns="%1"><Relationship Id="rId1" Type="%2/%3" Target="%4"/></Relationships>)")
            .arg(QLatin1String(kPackageRelationships),
                 QLatin1String(kRelationships),
                 QLatin1String(type),
                 QLatin1String(target)));
}

QByteArray workbook(const std::vector<Sheet> &sheets)
{
    QString list;
    // The r:id is looked up in sheetRelationships(), so both loops must count alike: the sheet at
    // index 0 gets sheetId 1 and rId1.
    for (std::size_t i = 0; i < sheets.size(); ++i)
        list += QStringLiteral(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)")
                    .arg(escapeText(sheets[i].name))
                    .arg(i + 1);
    return part(
        QStringLiteral(R"(<workbook xmlns="%1" xmlns:r="%2"><sheets>%3</sheets></workbook>)")
            .arg(QLatin1String(kMain), QLatin1String(kRelationships), list));
}

// Targets are relative to the folder of the workbook: worksheets/sheet1.xml is the entry
// xl/worksheets/sheet1.xml.
QByteArray sheetRelationships(std::size_t sheets)
{
    QString list;
    for (std::size_t i = 1; i <= sheets; ++i)
        list
            += QStringLiteral(
                   R"(<Relationship Id="rId%1" Type="%2/worksheet" Target="worksheets/sheet%1.xml"/>)")
                   .arg(i)
                   .arg(QLatin1String(kRelationships));
    return part(QStringLiteral(R"(<Relationships xmlns="%1">%2</Relationships>)")
                    .arg(QLatin1String(kPackageRelationships), list));
}

void appendCell(QString &xml, const SheetCell &cell, const QString &reference)
{
    if (const auto *text = std::get_if<QString>(&cell)) {
        // An empty text writes no cell, just like an empty variant. Later cells keep their column
        // because each one carries its own reference.
        if (text->isEmpty())
            return;
        // The text sits in the cell itself, so no shared-strings part is needed;
        // xml:space="preserve" keeps leading and trailing spaces.
        xml += QStringLiteral(R"(<c r=")") + reference
               + QStringLiteral(R"(" t="inlineStr"><is><t xml:space="preserve">)")
               + escapeText(*text) + QStringLiteral("</t></is></c>");
    } else if (const auto *integer = std::get_if<std::int64_t>(&cell)) {
        xml += QStringLiteral(R"(<c r=")") + reference + QStringLiteral(R"("><v>)")
               + QString::number(*integer) + QStringLiteral("</v></c>");
    } else if (const auto *number = std::get_if<double>(&cell)) {
        xml += QStringLiteral(R"(<c r=")") + reference + QStringLiteral(R"("><v>)")
               + numberText(*number) + QStringLiteral("</v></c>");
    }
}

} // namespace

// Letters are the digits 1 to 26 with no zero, hence the n - 1 in both places. For 28, 27 % 26 = 1
// gives B and 27 / 26 = 1 gives A in front: AB. Zero or less gives an empty string.
QString columnLetters(int position)
{
    QString letters;
    for (int n = position; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString escapeText(const QString &text)
{
    // One pass: the entities, and the control characters XML cannot hold dropped (tab, line feed
    // and carriage return stay).
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        // Needed because workbook() puts the sheet name inside a quoted attribute.
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        case u'\t':
        case u'\n':
        case u'\r':
            escaped += c;
            break;
        default:
            if (c.unicode() >= 0x20)
                escaped += c;
        }
    }
    return escaped;
}

QString numberText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    // 5.0 comes out of to_chars as "5" and becomes "5.0"; 0.25 and 1e+22 stay as they are, since a
    // suffix after an exponent would not be a number.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n')
        && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

QByteArray sheetXml(const std::vector<SheetRow> &rows)
{
    QString xml = QStringLiteral(R"(<worksheet xmlns="%1"><sheetData>)").arg(QLatin1String(kMain));
    // Column letters are worked out once, up to the widest row: rows of 2, 5 and 3 cells give A to
    // E. The cell loop below relies on this when it indexes letters.
    std::vector<QString> letters;
    for (const SheetRow &row : rows) {
        while (letters.size() < row.size())
            letters.push_back(columnLetters(static_cast<int>(letters.size() + 1)));
    }
    // Only a guess at 600 characters a row to save reallocations; longer rows still fit.
    xml.reserve(static_cast<qsizetype>(rows.size()) * 600);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString rowNumber = QString::number(r + 1);
        xml += QLatin1String(R"(<row r=")") + rowNumber + QLatin1String(R"(">)");
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            appendCell(xml, rows[r][c], letters[c] + rowNumber);
        xml += QLatin1String("</row>");
    }
    xml += QStringLiteral("</sheetData></worksheet>");
    return part(xml);
}

QByteArray xlsx(const std::vector<Sheet> &sheets)
{
    std::vector<std::pair<QString, QByteArray>> files{
        {QStringLiteral("[Content_Types].xml"), contentTypes(sheets.size())},
        {QStringLiteral("_rels/.rels"), relationship("officeDocument", "xl/workbook.xml")},
        {QStringLiteral("xl/workbook.xml"), workbook(sheets)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), sheetRelationships(sheets.size())},
    };
    for (std::size_t i = 0; i < sheets.size(); ++i)
        files.push_back(
            {QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheetXml(sheets[i].rows)});
    return storedZip(files);
}

// Wraps the rows in a single Sheet, so the result holds just sheet1.xml.
QByteArray xlsx(const std::vector<SheetRow> &rows, const QString &sheetName)
{
    return xlsx(std::vector<Sheet>{{sheetName, rows}});
}

} // namespace XlsxWriter
