/*
 * Keeps the clips of a match in memory and applies button presses and edits to them. press() sends
 * a button one of three ways: a label goes onto the open clips and the last one, a manual tag
 * starts or ends a clip, and any other tag makes a finished clip at once. m_events holds the clips
 * in order, m_openEvents the running ones and m_lastEvent the one a label can still reach after it
 * ended; they share the same objects. Edits to existing clips go through writable(), which raises
 * the revision and drops the cached label counts.
 */
#include "core/MatchRegister.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {
[[noreturn]] void refuse(const QString &text)
{
    throw std::logic_error(text.toStdString());
}

void eraseFrom(std::vector<TagEventPtr> &list, const TagEventPtr &event)
{
    std::erase(list, event);
}
} // namespace

MatchRegister::MatchRegister(const Board &board)
{
    for (const auto &button : board.buttons) {
        auto summary = ButtonSummary::of(button);
        const auto existing = m_buttonIndex.constFind(summary.id);
        if (existing != m_buttonIndex.constEnd()) {
            // When an id stands on the board twice, the later button wins but takes the place of
            // the first, so an id has one index.
            m_buttons[*existing] = std::move(summary);
        } else {
            m_buttonIndex.insert(summary.id, static_cast<int>(m_buttons.size()));
            m_buttons.push_back(std::move(summary));
        }
    }
}

const ButtonSummary *MatchRegister::button(const QString &id) const
{
    const auto it = m_buttonIndex.constFind(id);
    return it == m_buttonIndex.constEnd() ? nullptr : &m_buttons[*it];
}

// Falls back to the id, so a tag that is not on the board still has something to show.
QString MatchRegister::buttonName(const QString &id) const
{
    const ButtonSummary *summary = button(id);
    return summary ? summary->name : id;
}

bool MatchRegister::isCategory(const QString &id) const
{
    const ButtonSummary *summary = button(id);
    return summary && summary->kind == ButtonKind::category;
}

bool MatchRegister::contains(const TagEventPtr &event) const
{
    return indexOf(event) >= 0;
}

// Compares pointers, not contents: an equal copy of a clip is not found and gives -1.
int MatchRegister::indexOf(const TagEventPtr &event) const
{
    const auto it = std::find(m_events.begin(), m_events.end(), event);
    return it == m_events.end() ? -1 : static_cast<int>(it - m_events.begin());
}

bool MatchRegister::isRunning(const QString &category) const
{
    return std::any_of(m_openEvents.begin(), m_openEvents.end(), [&](const TagEventPtr &event) {
        return event->category == category;
    });
}

int MatchRegister::labelUses(const QString &label) const
{
    // Counted once per change of the register rather than once per label and repaint: a board
    // with a dozen labels repaints on every press, and a season's match holds 100,000s of labels.
    if (!m_labelUses) {
        m_labelUses.emplace();
        for (const auto &event : m_events) {
            // A clip that holds a label twice counts twice.
            for (const auto &descriptor : event->descriptors)
                ++(*m_labelUses)[descriptor.id];
        }
    }
    return m_labelUses->value(label);
}

void MatchRegister::press(const QString &buttonId, Micros t)
{
    // Needed here because createEvent() adds labels without going through writable().
    m_labelUses.reset();
    const ButtonSummary *summary = button(buttonId);
    if (!summary)
        refuse(QStringLiteral("Unknown button \"%1\"").arg(buttonId));
    if (summary->kind == ButtonKind::descriptor)
        pressLabel(*summary, t);
    else if (summary->mode == CaptureMode::manual)
        pressManualTag(*summary, t);
    else
        m_lastEvent = createEvent(*summary, t);
}

TagEvent &MatchRegister::writable(const TagEventPtr &event)
{
    m_labelUses.reset();
    // The cast is well defined as long as the clip was created as a plain TagEvent, as
    // createEvent() does. The clip changes in place, so whoever shares the pointer sees the change
    // and can tell it by the revision.
    auto &clip = const_cast<TagEvent &>(*event);
    ++clip.revision;
    return clip;
}

void MatchRegister::pressLabel(const ButtonSummary &label, Micros t)
{
    std::vector<TagEventPtr> targets = m_openEvents;
    // The last clip gets the label even when it has ended; the search keeps it from getting it
    // twice while it is still open.
    if (m_lastEvent && std::find(targets.begin(), targets.end(), m_lastEvent) == targets.end())
        targets.push_back(m_lastEvent);
    // Only open clips stretch: an end at 10 s moves to 12 s for a press at 12 s, but stays for one
    // at 8 s. A last clip that has ended keeps its end.
    for (const auto &event : m_openEvents)
        writable(event).end = std::max(event->end, t);
    for (const auto &event : targets)
        writable(event).descriptors.push_back({label.id, t});
}

void MatchRegister::pressManualTag(const ButtonSummary &tag, Micros t)
{
    const auto running
        = std::find_if(m_openEvents.begin(), m_openEvents.end(), [&](const TagEventPtr &event) {
              return event->category == tag.id;
          });
    if (running != m_openEvents.end()) {
        // Copied before the erase, which invalidates `running` and may free the list's own
        // pointer.
        TagEventPtr event = *running;
        TagEvent &clip = writable(event);
        // The second press is the exact end; the post-roll is not added.
        clip.end = t;
        clip.open = false;
        m_openEvents.erase(running);
        m_lastEvent = event;
        return;
    }

    if (tag.exclusionGroup) {
        // The predicate also ends the clips it picks. They leave the running list only and stay in
        // m_events, closed at the moment the new tag starts.
        std::erase_if(m_openEvents, [&](const TagEventPtr &event) {
            const ButtonSummary *other = button(event->category);
            const bool excluded
                = other && other->id != tag.id && other->exclusionGroup == tag.exclusionGroup;
            if (excluded) {
                writable(event).end = t;
                writable(event).open = false;
            }
            return excluded;
        });
    }

    std::shared_ptr<TagEvent> event = createEvent(tag, t);
    event->open = true;
    // Replaces the end that createEvent() set with the post-roll, which a running clip does not
    // use.
    event->end = t;
    m_openEvents.push_back(event);
    m_lastEvent = event;
}

std::shared_ptr<TagEvent> MatchRegister::createEvent(const ButtonSummary &tag, Micros t)
{
    auto event = std::make_shared<TagEvent>();
    event->id = m_nextId++;
    event->category = tag.id;
    // With a pre-roll of 5 s and a post-roll of 7 s, a press at 3 s gives a clip from 0 to 10 s,
    // since the start cannot go below zero.
    event->start = std::max(Micros{0}, t - tag.preRoll);
    event->end = t + tag.postRoll;
    m_events.push_back(event);
    // Automatic labels go on in the order of m_buttons and carry the time of the press, not the
    // start of the clip.
    for (const auto &summary : m_buttons) {
        if (summary.kind == ButtonKind::descriptor && summary.autoAdd)
            event->descriptors.push_back({summary.id, t});
    }
    return event;
}

// m_lastEvent is kept, so a label pressed afterwards still reaches the last clip.
void MatchRegister::closeAll(Micros t)
{
    for (const auto &event : m_openEvents) {
        writable(event).end = t;
        writable(event).open = false;
    }
    m_openEvents.clear();
}

// Returns the place the clip had, which insertEvents() takes to put it back there, or -1 when the
// register does not hold it.
int MatchRegister::removeEvent(const TagEventPtr &event)
{
    m_labelUses.reset();
    const int index = indexOf(event);
    if (index < 0)
        return -1;
    m_events.erase(m_events.begin() + index);
    eraseFrom(m_openEvents, event);
    // Otherwise the next label would go onto a clip that is no longer in the list.
    if (m_lastEvent == event)
        m_lastEvent.reset();
    return index;
}

void MatchRegister::insertEvents(const std::vector<std::pair<TagEventPtr, int>> &placed)
{
    m_labelUses.reset();
    // Checks the whole batch before the first insert, so a refusal leaves the list as it was.
    for (const auto &[event, index] : placed)
        requireCategory(event->category);
    // Each index counts the clips inserted before it, so the order matters: into A, D the pairs
    // (B, 1), (C, 2) give A, B, C, D, but the reverse order gives A, B, D, C.
    for (const auto &[event, index] : placed) {
        if (contains(event))
            continue;
        // The clip is not put into m_openEvents, so its flag must not say that it runs.
        writable(event).open = false;
        const int at = std::clamp(index, 0, static_cast<int>(m_events.size()));
        m_events.insert(m_events.begin() + at, event);
        // A clip put back into a rebuilt register keeps its id; new clips must not repeat it.
        countId(event->id);
    }
}

void MatchRegister::requireContains(const TagEventPtr &event) const
{
    if (!contains(event))
        refuse(QStringLiteral("That event is not in this register"));
}

void MatchRegister::requireCategory(const QString &category) const
{
    if (!isCategory(category))
        refuse(QStringLiteral("\"%1\" is not a category").arg(category));
}

void MatchRegister::requireCategories(const std::vector<TagEventPtr> &events) const
{
    for (const auto &event : events)
        requireCategory(event->category);
}

void MatchRegister::countId(std::int64_t id)
{
    // Saturates: an absurd id read from a file must not overflow the counter.
    if (m_nextId <= id)
        m_nextId = id < std::numeric_limits<std::int64_t>::max() ? id + 1 : id;
}

void MatchRegister::setTimes(const TagEventPtr &event, Micros start, Micros end)
{
    requireContains(event);
    TagEvent &clip = writable(event);
    // A clip moved whole takes its stills along; a trim leaves them on their frames, even outside.
    const Micros moved = start - clip.start;
    // Moving a clip from 10-20 s to 13-23 s shifts both ends by 3 s, so a still at 15 s goes to 18
    // s; a trim to 13-20 s leaves it at 15 s. Both differences need the old times, so this comes
    // before they are overwritten.
    if (!clip.open && end - clip.end == moved)
        for (Still &still : clip.stills)
            still.videoAt += moved;
    clip.start = start;
    // For a running clip the given end is ignored; the press that ends it sets it.
    if (!clip.open)
        clip.end = end;
}

void MatchRegister::setMarks(const TagEventPtr &event,
                             int rating,
                             bool starred,
                             const QString &note)
{
    requireContains(event);
    TagEvent &clip = writable(event);
    clip.rating = std::clamp(rating, -1, 1);
    clip.starred = starred;
    clip.note = note;
}

void MatchRegister::setStills(const TagEventPtr &event, std::vector<Still> stills)
{
    requireContains(event);
    // Stills at the same video time keep the order they were given in.
    std::stable_sort(stills.begin(), stills.end(), [](const Still &a, const Still &b) {
        return a.videoAt < b.videoAt;
    });
    writable(event).stills = std::move(stills);
}

void MatchRegister::setDescriptors(const TagEventPtr &event, std::vector<Descriptor> descriptors)
{
    requireContains(event);
    // Labels the clip already holds may stay; only new ones must be on the board.
    for (const Descriptor &descriptor : descriptors) {
        const bool held = std::any_of(event->descriptors.begin(),
                                      event->descriptors.end(),
                                      [&](const Descriptor &d) { return d.id == descriptor.id; });
        // Refuses before anything is written, so the clip keeps its former labels.
        if (!held)
            checkLabel(event, descriptor.id);
    }
    writable(event).descriptors = std::move(descriptors);
}

// Returns the former category, with which a second call can move the clip back.
QString MatchRegister::moveToCategory(const TagEventPtr &event, const QString &category)
{
    requireContains(event);
    requireCategory(category);
    if (event->category == category)
        return category;
    // pressManualTag() finds a running clip by its category; after a move, the former tag's next
    // press would start a new clip instead of ending this one.
    if (event->open)
        refuse(QStringLiteral("Switch the clip off before moving it"));
    QString former = event->category;
    writable(event).category = category;
    return former;
}

void MatchRegister::checkLabel(const TagEventPtr &event, const QString &label) const
{
    requireContains(event);
    const ButtonSummary *summary = button(label);
    if (!summary || summary->kind != ButtonKind::descriptor)
        refuse(QStringLiteral("\"%1\" is not a descriptor").arg(label));
}

void MatchRegister::clear()
{
    m_labelUses.reset();
    m_events.clear();
    m_openEvents.clear();
    m_lastEvent.reset();
    m_nextId = 1;
}

// The last clip stays unset as well, so a label pressed right after loading reaches no clip until
// a tag is pressed.
void MatchRegister::loadEvents(const std::vector<TagEventPtr> &events)
{
    replaceEvents(events);
    // Read from a file: nothing runs until the analyst presses again.
    for (const auto &event : m_openEvents)
        writable(event).open = false;
    m_openEvents.clear();
}

void MatchRegister::replaceEvents(const std::vector<TagEventPtr> &events)
{
    // Copied first, because the caller may pass the register's own list, which clear() empties.
    const std::vector<TagEventPtr> incoming = events;
    clear();
    for (const auto &event : incoming) {
        // Clips whose category is no tag on this board are skipped without a refusal, unlike in
        // insertEvents().
        if (!isCategory(event->category))
            continue;
        // Of several open clips in one category only the first keeps running, because a press of
        // the tag ends just one.
        if (event->open && !isRunning(event->category))
            m_openEvents.push_back(event);
        else if (event->open)
            writable(event).open = false;
        m_events.push_back(event);
        countId(event->id);
    }
}
