#pragma once

#include "board/Board.h"
#include "core/ButtonSummary.h"
#include "core/TagEvent.h"

#include <QHash>

#include <optional>
#include <vector>

// The events of the open match, checked against the board it was built from. The only writer of
// clips: everyone else holds them read-only, and every change here first checks that the clip is in
// this register and that its category and labels are on the board. Misuse by a caller throws
// std::logic_error with a fixed English text and changes nothing.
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
    // The name the analyst reads for a button ("Player: 7" for a label of a group), or the id
    // when the board has no such button.
    QString buttonName(const QString &id) const;

    bool contains(const TagEventPtr &event) const;
    int indexOf(const TagEventPtr &event) const;
    bool isRunning(const QString &category) const;
    int labelUses(const QString &label) const;

    void press(const QString &buttonId, Micros t);
    void closeAll(Micros t);
    // The former index, or -1 when the event is not here.
    int removeEvent(const TagEventPtr &event);
    // Puts events back, switched off, each at its clamped index in the order given; an event
    // already present stays. All or nothing: one event of a category the board lacks refuses all.
    void insertEvents(const std::vector<std::pair<TagEventPtr, int>> &placed);
    void insertEvent(const TagEventPtr &event, int index) { insertEvents({{event, index}}); }
    // The former category.
    QString moveToCategory(const TagEventPtr &event, const QString &category);
    // A running clip keeps its end: the clock and the presses own it.
    void setTimes(const TagEventPtr &event, Micros start, Micros end);
    void setMarks(const TagEventPtr &event, int rating, bool starred, const QString &note);
    // Every label the clip does not hold yet must be a label button of the board.
    void setDescriptors(const TagEventPtr &event, std::vector<Descriptor> descriptors);
    // Kept in order of their frames.
    void setStills(const TagEventPtr &event, std::vector<Still> stills);
    void checkLabel(const TagEventPtr &event, const QString &label) const;
    // Refuses unless every event's category is on the board.
    void requireCategories(const std::vector<TagEventPtr> &events) const;
    void clear();
    // Replaces the events; events of unknown categories are dropped, running clips come back off.
    void loadEvents(const std::vector<TagEventPtr> &events);
    // Replaces the events as they are, within one session: a running clip goes on running (one per
    // tag), so that undoing a replacement brings back exactly what was there.
    void replaceEvents(const std::vector<TagEventPtr> &events);

private:
    void pressLabel(const ButtonSummary &label, Micros t);
    void pressManualTag(const ButtonSummary &tag, Micros t);
    std::shared_ptr<TagEvent> createEvent(const ButtonSummary &tag, Micros t);
    void requireContains(const TagEventPtr &event) const;
    void requireCategory(const QString &category) const;
    void countId(std::int64_t id);
    // The one place a clip is written: every clip was made writable (by this register or by the
    // file reader) and is handed out read-only.
    // It also marks the clip changed for whoever keeps a copy of its text, and the label counts
    // stale.
    TagEvent &writable(const TagEventPtr &event);

    std::vector<ButtonSummary> m_buttons;
    QHash<QString, int> m_buttonIndex;
    std::vector<TagEventPtr> m_events;
    std::vector<TagEventPtr> m_openEvents;
    TagEventPtr m_lastEvent;
    std::int64_t m_nextId = 1;
    // Uses of each label, counted when first asked after a change.
    mutable std::optional<QHash<QString, int>> m_labelUses;
};
