#pragma once

#include "app/Language.h"
#include "app/Micros.h"
#include "export/FfmpegCutter.h"
#include "export/XlsxWriter.h"

#include <QStringList>

#include <vector>

struct ExportItem;

// The words of "tags.xlsx" in one language.
struct SheetTexts
{
    QStringList header;
    QString good;
    QString needsWork;
    // The second sheet, of the clips that could not be cut.
    QString notCutSheet;
    QStringList notCutHeader;
    QString diskFull;

    static SheetTexts in(Language language);
};

// The header row, then one row per exported clip: number, file (the name it was written under),
// tag, labels, start, end, duration in seconds to one decimal, rating word, star and note.
std::vector<SheetRow> clipSheetRows(const std::vector<ExportItem> &items,
                                    const QStringList &fileNames,
                                    const SheetTexts &texts);
// The header row, then one row per clip that failed to cut: number, the file name it was meant to
// have, tag, start, end and why (a full disk, or ffmpeg's last line).
std::vector<SheetRow> notCutSheetRows(const std::vector<ExportItem> &items,
                                      const QStringList &fileNames,
                                      const std::vector<CutResult> &results,
                                      const SheetTexts &texts);
// 8,250 ms gives 8.3 and 8,249 ms 8.2: whole milliseconds, tenths rounded half away from zero.
double durationSeconds(Micros length);
