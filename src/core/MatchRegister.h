#pragma once

#include "board/Board.h"
#include "core/ButtonSummary.h"
#include "core/TagEvent.h"

#include <QHash>

#include <vector>

// The events of the open match, checked against the board it was built from. Every change to the
// clips goes through here. Misuse by a caller throws std::logic_error with a fixed English text.
class MatchRegister
{
public:
    explicit MatchRegister(const Board &board);

    // In register order (creation order; undo re-inserts at the former place).
    const std::vector<TagEventPtr> &events() const { return m_events; }
    const std::vector<TagEventPtr> &openEvents() const { return m_openEvents; }
    const TagEventPtr &lastEvent() const { return m_lastEvent; }
    std::int64_t nextId() const { return m_nextId; }

    // In board order; a later button with the same id replaces the earlier summary.
    const std::vector<ButtonSummary> &buttons() const { return m_buttons; }
    const ButtonSummary *button(const QString &id) const;
    bool isCategory(const QString &id) const;

    bool contains(const TagEventPtr &event) const;
    int indexOf(const TagEventPtr &event) const;
    bool isRunning(const QString &category) const;
    int labelUses(const QString &label) const;

    void press(const QString &buttonId, Micros t);
    void closeAll(Micros t);
    // The former index, or -1 when the event is not here.
    int removeEvent(const TagEventPtr &event);
    // Puts an event back, switched off, at the clamped index; an event already present stays.
    void insertEvent(const TagEventPtr &event, int index);
    // The former category.
    QString moveToCategory(const TagEventPtr &event, const QString &category);
    void checkLabel(const TagEventPtr &event, const QString &label) const;
    void clear();
    // Replaces the events; events of unknown categories are dropped, running clips come back off.
    void loadEvents(const std::vector<TagEventPtr> &events);

private:
    void pressLabel(const ButtonSummary &label, Micros t);
    void pressManualTag(const ButtonSummary &tag, Micros t);
    TagEventPtr createEvent(const ButtonSummary &tag, Micros t);
    void requireContains(const TagEventPtr &event) const;

    std::vector<ButtonSummary> m_buttons;
    QHash<QString, int> m_buttonIndex;
    std::vector<TagEventPtr> m_events;
    std::vector<TagEventPtr> m_openEvents;
    TagEventPtr m_lastEvent;
    std::int64_t m_nextId = 1;
};
