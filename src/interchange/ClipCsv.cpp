/*
 * Turns a board's tag events into one CSV byte array, a row per event in the order given. Names
 * and notes go through the quoting helper, while times are formatted as plain numbers. With no
 * events the result is the header row alone.
 */
#include "interchange/ClipCsv.h"

#include "core/TimeText.h"
#include "interchange/InterchangeTexts.h"

namespace {

// Quotes only where a comma, a quote or a line break would split the cell, doubling inner quotes:
// say "go" becomes "say ""go""", and plain text passes unchanged.
QString field(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString seconds(Micros t)
{
    // QString::number ignores the system locale, so the decimal mark is a point and can't be taken
    // for a column separator.
    return QString::number(toSeconds(t), 'f', 3);
}

} // namespace

QByteArray clipCsv(const Board &board,
                   const std::vector<TagEventPtr> &events,
                   Micros now,
                   std::optional<Micros> kickOff,
                   Language language)
{
    // Shifts match time onto the video's clock: with the kick-off 60 s into the video, match
    // second 12.5 becomes 72.500. A kick-off of zero still counts as a video.
    const auto videoSeconds = [&kickOff](Micros matchTime) {
        return kickOff ? seconds(matchTime + *kickOff) : QString();
    };
    QStringList lines;
    QStringList header;
    for (const Tr &column : InterchangeTexts::csvColumns)
        header << field(column.in(language));
    lines << header.join(QLatin1Char(','));
    int number = 0;
    for (const TagEventPtr &event : events) {
        // A clip still open runs at least until now, and its duration below uses the same end.
        const Micros end = event->open ? std::max(event->end, now) : event->end;
        QStringList labels;
        for (const Descriptor &descriptor : event->descriptors) {
            const QString name = displayName(board, descriptor.id);
            // Compared by shown name, so two descriptors that read alike give one label.
            if (!labels.contains(name))
                labels << name;
        }
        const QString rating = event->rating > 0   ? InterchangeTexts::good.in(language)
                               : event->rating < 0 ? InterchangeTexts::needsWork.in(language)
                                                   : QString();
        lines << QStringList{QString::number(++number),
                             field(displayName(board, event->category)),
                             field(labels.join(QStringLiteral(", "))),
                             clockTimeText(event->start),
                             clockTimeText(end),
                             seconds(event->start),
                             seconds(end),
                             videoSeconds(event->start),
                             videoSeconds(end),
                             seconds(end - event->start),
                             field(rating),
                             event->starred ? InterchangeTexts::starred.in(language) : QString(),
                             field(event->note)}
                     .join(QLatin1Char(','));
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8()
           + QByteArray("\r\n");
}
