#include "interchange/MatchEditList.h"

#include <QRectF>

#include <cmath>
#include <map>

namespace MatchEditList {

namespace {

constexpr double kCanvasWidth = 960;
constexpr double kCanvasHeight = 540;
constexpr double kGap = 8;

QString buttonName(const Board &board, const QString &id)
{
    const ButtonDef *button = findButton(board, id);
    return button ? button->name : id;
}

// The first place, row by row on the board's grid, where a button of that size touches none.
QRectF freePlace(const Board &board, QSizeF size)
{
    for (double top = 16; top + size.height() <= kCanvasHeight; top += kGap) {
        for (double left = 16; left + size.width() <= kCanvasWidth; left += kGap) {
            const QRectF place(QPointF(left, top), size);
            const QRectF withGap = place.adjusted(-kGap, -kGap, kGap, kGap);
            const bool clear = std::none_of(
                board.buttons.begin(), board.buttons.end(), [&withGap](const ButtonDef &button) {
                    return button.bounds.intersects(withGap);
                });
            if (clear)
                return place;
        }
    }
    // A full board: the new buttons stack in its lower right corner, where they can be moved.
    const double offset = static_cast<double>(board.buttons.size() % 8) * kGap;
    return QRectF(QPointF(kCanvasWidth - size.width() - 16 - offset,
                          kCanvasHeight - size.height() - 16 - offset),
                  size);
}

Micros microsFromSeconds(double seconds)
{
    // Whole milliseconds, as the files carry them.
    return Micros{std::llround(seconds * 1000.0) * 1000};
}

class ButtonFinder
{
public:
    ButtonFinder(Board &board, const EditList &list, Imported &imported)
        : m_board(board)
        , m_imported(imported)
    {
        for (const EditRow &row : list.rows)
            m_colours.emplace(row.code.toCaseFolded(), row.colour);
    }

    QString idFor(const QString &name, ButtonKind kind)
    {
        const QString key = name.trimmed().toCaseFolded();
        for (const ButtonDef &button : m_board.buttons)
            if (button.kind == kind && button.name.trimmed().toCaseFolded() == key)
                return button.id;
        ButtonDef button;
        button.id = uniqueButtonId(m_board, idPrefix(kind));
        button.name = name.trimmed();
        button.kind = kind;
        button.mode = CaptureMode::automatic;
        const bool isTag = kind == ButtonKind::category;
        button.font = isTag ? FontPreset::large : FontPreset::small;
        const auto colour = m_colours.find(key);
        button.color = colour != m_colours.end() ? colour->second : isTag ? 0xFF1FA3F0 : 0xFFFFFFFF;
        button.bounds = freePlace(m_board, isTag ? QSizeF(160, 80) : QSizeF(112, 56));
        m_board.buttons.push_back(button);
        m_imported.buttonsAdded.push_back(button.name);
        return button.id;
    }

private:
    Board &m_board;
    Imported &m_imported;
    std::map<QString, Argb> m_colours;
};

} // namespace

EditList fromMatch(const Board &board,
                   const std::vector<TagEventPtr> &events,
                   Micros syncOffset,
                   Micros now,
                   const QDateTime &sessionStart)
{
    EditList list;
    // "+0700": the offset from UTC, as the suites write it.
    const int offsetMinutes = sessionStart.offsetFromUtc() / 60;
    list.startTime = sessionStart.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000"))
                     + (offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                     + QStringLiteral("%1%2")
                           .arg(std::abs(offsetMinutes) / 60, 2, 10, QLatin1Char('0'))
                           .arg(std::abs(offsetMinutes) % 60, 2, 10, QLatin1Char('0'));
    const auto seconds = [syncOffset](Micros matchTime) {
        return static_cast<double>((matchTime + syncOffset).count()) / 1e6;
    };
    for (const TagEventPtr &event : events) {
        EditInstance instance;
        instance.start = seconds(event->start);
        instance.end = seconds(event->open ? std::max(event->end, now) : event->end);
        instance.code = buttonName(board, event->category);
        for (const Descriptor &descriptor : event->descriptors) {
            const EditLabel label{{}, buttonName(board, descriptor.id)};
            if (std::find(instance.labels.begin(), instance.labels.end(), label)
                == instance.labels.end())
                instance.labels.push_back(label);
        }
        if (event->rating != 0)
            instance.labels.push_back({kRatingGroup, event->rating > 0 ? kGood : kNeedsWork});
        if (event->starred)
            instance.labels.push_back({kStarGroup, kStarred});
        instance.freeText = event->note;
        list.instances.push_back(std::move(instance));
    }
    for (const ButtonDef &button : board.buttons)
        if (button.kind == ButtonKind::category)
            list.rows.push_back({button.name, button.color});
    return list;
}

Imported toMatch(const EditList &list, Board board, Micros syncOffset)
{
    Imported imported;
    imported.board = std::move(board);
    ButtonFinder finder(imported.board, list, imported);
    std::int64_t id = 0;
    for (const EditInstance &instance : list.instances) {
        if (instance.code.isEmpty() || !std::isfinite(instance.start)
            || !std::isfinite(instance.end)) {
            ++imported.incomplete;
            continue;
        }
        const Micros start = microsFromSeconds(instance.start) - syncOffset;
        const Micros end = microsFromSeconds(instance.end) - syncOffset;
        if (start < Micros{0} || end < Micros{0}) {
            ++imported.negative;
            continue;
        }
        if (end < start) {
            ++imported.endBeforeStart;
            continue;
        }
        auto event = std::make_shared<TagEvent>();
        event->id = ++id;
        event->category = finder.idFor(instance.code, ButtonKind::category);
        event->start = start;
        event->end = end;
        event->note = instance.freeText;
        for (const EditLabel &label : instance.labels) {
            if (label.group.compare(kRatingGroup, Qt::CaseInsensitive) == 0) {
                if (label.text.compare(kGood, Qt::CaseInsensitive) == 0)
                    event->rating = 1;
                else if (label.text.compare(kNeedsWork, Qt::CaseInsensitive) == 0)
                    event->rating = -1;
                continue;
            }
            if (label.group.compare(kStarGroup, Qt::CaseInsensitive) == 0) {
                event->starred = label.text.compare(kStarred, Qt::CaseInsensitive) == 0;
                continue;
            }
            const QString labelId = finder.idFor(label.text, ButtonKind::descriptor);
            const bool already
                = std::any_of(event->descriptors.begin(),
                              event->descriptors.end(),
                              [&labelId](const Descriptor &d) { return d.id == labelId; });
            if (!already)
                event->descriptors.push_back({labelId, start});
        }
        imported.events.push_back(std::move(event));
    }
    return imported;
}

} // namespace MatchEditList
