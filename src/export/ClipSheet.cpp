/*
 * Builds the rows of the export workbook in memory, a header row first and then one row per clip,
 * leaving the writing to the caller. Items, file names and results are parallel lists matched by
 * index. The words come from SheetTexts, whose header lists must keep the same column order as the
 * rows pushed here.
 */
#include "export/ClipSheet.h"

#include "core/TimeText.h"
#include "export/ExportItem.h"

#include <cmath>

// The values fill the struct in the order its members are declared, so a new member must be added
// at the same place in both lists. Any language other than Language::id gets the English words.
SheetTexts SheetTexts::in(Language language)
{
    if (language == Language::id)
        return {QStringLiteral("No|File|Tag|Label|Mulai|Selesai|Durasi (dtk)|Nilai|Bintang|Catatan")
                    .split(QLatin1Char('|')),
                QStringLiteral("Bagus"),
                QStringLiteral("Kurang"),
                QStringLiteral("Tidak terpotong"),
                QStringLiteral("No|File|Tag|Mulai|Selesai|Sebab").split(QLatin1Char('|')),
                QStringLiteral("Disk penuh")};
    return {QStringLiteral("No|File|Tag|Labels|Start|End|Duration (s)|Rating|Star|Note")
                .split(QLatin1Char('|')),
            QStringLiteral("Good"),
            QStringLiteral("Needs work"),
            QStringLiteral("Not cut"),
            QStringLiteral("No|File|Tag|Start|End|Why").split(QLatin1Char('|')),
            QStringLiteral("Disk full")};
}

double durationSeconds(Micros length)
{
    // Microseconds are cut off before rounding: 8,249,999 µs is 8,249 ms, or 82.49 tenths, which
    // rounds to 82 and gives 8.2.
    const qint64 millis = length.count() / 1000;
    return std::round(static_cast<double>(millis) / 100.0) / 10.0;
}

namespace {
SheetRow headerRow(const QStringList &titles)
{
    SheetRow header;
    for (const QString &title : titles)
        header.emplace_back(title);
    return header;
}
} // namespace

std::vector<SheetRow> clipSheetRows(const std::vector<ExportItem> &items,
                                    const QStringList &fileNames,
                                    const SheetTexts &texts)
{
    std::vector<SheetRow> rows{headerRow(texts.header)};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ExportItem &item = items[i];
        const TagEvent &event = item.event;
        QStringList labels;
        for (const QString &name : item.labelNames) {
            // Repeated names are dropped and the first occurrence keeps its place: H1, SB, H1
            // becomes "H1, SB".
            if (!labels.contains(name))
                labels << name;
        }
        const Micros length = item.fileEnd - item.fileStart;
        // An open event has no final end, so the length of the cut is added to its start: 60 s
        // with a 15 s cut shows 1:15.
        const Micros end = event.open ? event.start + length : event.end;
        const QString rating = event.rating > 0   ? texts.good
                               : event.rating < 0 ? texts.needsWork
                                                  : QString();
        // value() gives an empty text when there are fewer names than items, where indexing would
        // be out of range.
        rows.push_back({std::int64_t{item.number},
                        fileNames.value(static_cast<qsizetype>(i)),
                        item.tagName,
                        labels.join(QStringLiteral(", ")),
                        shortTimeText(event.start),
                        shortTimeText(end),
                        durationSeconds(length),
                        rating,
                        event.starred ? QStringLiteral("\u2605") : QString(),
                        event.note});
    }
    return rows;
}

std::vector<SheetRow> notCutSheetRows(const std::vector<ExportItem> &items,
                                      const QStringList &fileNames,
                                      const std::vector<CutResult> &results,
                                      const SheetTexts &texts)
{
    std::vector<SheetRow> rows{headerRow(texts.notCutHeader)};
    for (std::size_t i = 0; i < items.size() && i < results.size(); ++i) {
        const CutResult &result = results[i];
        if (result.ok)
            continue;
        const ExportItem &item = items[i];
        // Trimming first keeps a final line break from making the last line empty. An empty log
        // still splits into one empty text, so last() has an element to return.
        const QStringList lines = result.log.trimmed().split(QLatin1Char('\n'));
        // The end shown is always the start plus the length of the cut, also for an event that is
        // closed.
        rows.push_back({std::int64_t{item.number},
                        fileNames.value(static_cast<qsizetype>(i)),
                        item.tagName,
                        shortTimeText(item.event.start),
                        shortTimeText(item.event.start + (item.fileEnd - item.fileStart)),
                        result.diskFull ? texts.diskFull : lines.last().trimmed()});
    }
    return rows;
}
