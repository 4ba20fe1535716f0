/*
 * Checks a spreadsheet writer from the inside out. The helpers for column letters, escaping and
 * numbers come first, then the XML of a sheet, then the uncompressed zip container that holds the
 * parts. The last test writes a whole workbook to disk and lets unzip, zipinfo and Python's
 * openpyxl judge it, so an error shared by the writer and the expected strings here would still
 * show.
 */
#include "export/XlsxWriter.h"
#include "export/StoredZip.h"
#include "support/ProcessOutput.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace XlsxWriter;

TEST(XlsxWriter, ColumnLettersEscapingAndNumbers)
{
    // Letters count in base 26 without a zero, so Z is followed by AA: 27 = 1 * 26 + 1. Three
    // letters begin at 703 = 26 * 26 + 26 + 1.
    const std::pair<int, const char *> columns[]
        = {{1, "A"}, {10, "J"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {703, "AAA"}};
    for (const auto &[position, letters] : columns)
        EXPECT_EQ(columnLetters(position), letters) << position;

    EXPECT_EQ(escapeText("a < b > c & \"d\" 'e'"), "a &lt; b &gt; c &amp; &quot;d&quot; 'e'");
    EXPECT_EQ(escapeText("&amp;"), "&amp;amp;") << "an entity already there is escaped again";
    // Tab, line feed and carriage return are the only control characters below a space that XML
    // 1.0 allows. The others have to be dropped, because escaping would not make them legal.
    EXPECT_EQ(escapeText(QStringLiteral("a\tb\nc\rd") + QChar(0) + QChar(0x0B) + QChar(0x1F) + "e"),
              "a\tb\nc\rde");

    // A double keeps its decimal point even when it is whole. The reader in the last test tells
    // float from int by it.
    const std::pair<double, const char *> numbers[]
        = {{8.0, "8.0"}, {8.3, "8.3"}, {0.1, "0.1"}, {12.0, "12.0"}, {1234.5, "1234.5"}};
    for (const auto &[value, text] : numbers)
        EXPECT_EQ(numberText(value), text);
}

TEST(XlsxWriter, SheetXmlLeavesOutEmptyCellsAndKeepsEveryRow)
{
    // Both an unset cell (B2) and an empty string (D2) are left out, yet the cells after them keep
    // their own column: 8.0 stays in C2. The empty third row is still written, so row numbers
    // follow positions in the vector.
    const std::vector<SheetRow> rows{
        {QString("No"), QString("Note")},
        {std::int64_t{1}, std::monostate{}, 8.0, QString(), QString("x<y")},
        {},
    };
    EXPECT_EQ(sheetXml(rows).toStdString(),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
              R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
              R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve">No</t>)"
              R"(</is></c><c r="B1" t="inlineStr"><is><t xml:space="preserve">Note</t></is></c>)"
              R"(</row><row r="2"><c r="A2"><v>1</v></c><c r="C2"><v>8.0</v></c>)"
              R"(<c r="E2" t="inlineStr"><is><t xml:space="preserve">x&lt;y</t></is></c></row>)"
              R"(<row r="3"></row></sheetData></worksheet>)");
}

TEST(StoredZip, ChecksumAndLayout)
{
    // The digits 1 to 9 are the customary check input for CRC-32, and this is the result that the
    // zip variant must give.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
    const QByteArray zip = storedZip({{"a.txt", "hello"}});
    // local header 30 + name 5 + data 5, central record 46 + 5, end record 22
    ASSERT_EQ(zip.size(), 30 + 5 + 5 + 46 + 5 + 22);
    EXPECT_EQ(zip.left(4), QByteArray("PK\x03\x04", 4));
    // The central record follows the local header, the name and the data: 30 + 5 + 5 = 40. The end
    // record has no comment after it, so it is the last 22 bytes.
    EXPECT_EQ(zip.mid(40, 4), QByteArray("PK\x01\x02", 4));
    EXPECT_EQ(zip.right(22).left(4), QByteArray("PK\x05\x06", 4));
    // Low byte of the DOS date in the local header, which packs the month above five bits of day:
    // 1 * 32 + 1 = 0x21. Years count from 1980.
    EXPECT_EQ(static_cast<unsigned char>(zip[12]), 0x21) << "dated 1 January 1980";
}

// What tools we did not write make of a spreadsheet with every kind of cell.
TEST(XlsxWriter, ZipToolsAndASpreadsheetReaderAcceptTheFile)
{
    const std::vector<SheetRow> rows{
        {QString("No"), QString("File"), QString("Duration (s)"), QString("Star"), QString("Note")},
        {std::int64_t{1},
         QString("001_Shot.mp4"),
         8.3,
         QString::fromUtf8("★"),
         QString("a <b> & \"c\"\nline")},
        {std::int64_t{1000}, QString::fromUtf8("1000_Tendangan_Sudut_é.mp4"), 12.0},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("tags.xlsx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xlsx(rows));
    // Closing flushes the bytes, which the outside programs below need to find on disk.
    file.close();

    int code = -1;
    const QString tested = processOutput("unzip", {"-t", path}, &code);
    EXPECT_EQ(code, 0) << tested.toStdString();
    EXPECT_TRUE(tested.contains("No errors detected")) << tested.toStdString();
    const QString listing = processOutput("zipinfo", {path});
    EXPECT_TRUE(listing.contains("5 files")) << listing.toStdString();
    // One "stor" for each entry: none of them is compressed.
    EXPECT_EQ(listing.count("stor"), 5) << listing.toStdString();
    EXPECT_EQ(listing.count("80-Jan-01"), 5) << listing.toStdString();
    for (const char *name : {"[Content_Types].xml",
                             "_rels/.rels",
                             "xl/workbook.xml",
                             "xl/_rels/workbook.xml.rels",
                             "xl/worksheets/sheet1.xml"})
        EXPECT_TRUE(listing.contains(name)) << name;

    // Prints the sheet names on one line and then one line for each row, leaving out empty cells.
    // The type name is printed too, so a number stored as text would be noticed.
    const QString script = QStringLiteral("import openpyxl, sys\n"
                                          "book = openpyxl.load_workbook(sys.argv[1])\n"
                                          "sheet = book.active\n"
                                          "print(book.sheetnames)\n"
                                          "for row in sheet.iter_rows():\n"
                                          "    print([(c.coordinate, type(c.value).__name__, "
                                          "c.value) for c in row if c.value is not None])\n");
    const QString read = processOutput("/usr/bin/python3", {"-c", script, path}, &code);
    ASSERT_EQ(code, 0) << read.toStdString();
    const QStringList lines = read.trimmed().split('\n');
    // One line of sheet names and three rows. The lines are indexed below, so a wrong count must
    // end the test.
    ASSERT_EQ(lines.size(), 4) << read.toStdString();
    EXPECT_EQ(lines[0], "['Clips']");
    EXPECT_EQ(lines[1],
              "[('A1', 'str', 'No'), ('B1', 'str', 'File'), ('C1', 'str', 'Duration (s)'), "
              "('D1', 'str', 'Star'), ('E1', 'str', 'Note')]");
    // Python prints the line break in the note as a backslash and an n, so the row stays on one
    // line of output and the split above holds.
    EXPECT_EQ(lines[2].toStdString(),
              "[('A2', 'int', 1), ('B2', 'str', '001_Shot.mp4'), ('C2', 'float', 8.3), "
              "('D2', 'str', '★'), ('E2', 'str', 'a <b> & \"c\"\\nline')]");
    // 1000 comes back as int and 12.0 as float, although both are whole numbers.
    EXPECT_EQ(lines[3].toStdString(),
              "[('A3', 'int', 1000), ('B3', 'str', '1000_Tendangan_Sudut_é.mp4'), "
              "('C3', 'float', 12.0)]");
}

} // namespace
