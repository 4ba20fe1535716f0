/*
 * Holds the editable form of a NamePattern while the user works on it. The constructor narrows the
 * board's labels to those the exported items use, applyStored() lays a saved pattern over that,
 * the edits change order and visibility, and pattern() puts the result together again. Whether a
 * part is on is kept apart from its position, so a part switched off and on again returns to the
 * same place.
 */
#include "export/NameEditorState.h"

#include "export/ExportItem.h"

#include <algorithm>

NameEditorState::NameEditorState(const std::vector<ExportItem> &items,
                                 const LabelButtons &labelButtons)
{
    // Only collects ids; the order comes from the buttons, and a label used by several items is
    // still listed once.
    QSet<QString> used;
    for (const ExportItem &item : items)
        used.unite(QSet<QString>(item.labelIds.begin(), item.labelIds.end()));
    for (const auto &button : labelButtons) {
        if (used.contains(button.first))
            m_labels.push_back(button);
    }
}

void NameEditorState::applyStored(const NamePattern &stored)
{
    // Parts the stored pattern leaves out go to the end, switched off: stored time, number gives
    // time, number, tag, labels.
    m_partOrder = stored.parts;
    for (NamePart part : kNameParts) {
        if (std::find(m_partOrder.begin(), m_partOrder.end(), part) == m_partOrder.end())
            m_partOrder.push_back(part);
    }
    m_on = stored.parts;
    m_separator = stored.separator;
    LabelButtons ordered;
    m_keptAside.clear();
    for (const QString &id : stored.labelOrder) {
        const auto it = std::find_if(
            m_labels.begin(), m_labels.end(), [&](const auto &label) { return label.first == id; });
        if (it == m_labels.end())
            m_keptAside << id;
        else
            ordered.push_back(*it);
    }
    for (const auto &label : m_labels) {
        if (!stored.labelOrder.contains(label.first))
            ordered.push_back(label);
    }
    m_labels = std::move(ordered);
    m_hidden = stored.hiddenLabels;
}

NamePattern NameEditorState::pattern() const
{
    NamePattern pattern;
    pattern.parts.clear();
    for (NamePart part : m_partOrder) {
        if (isOn(part))
            pattern.parts.push_back(part);
    }
    pattern.separator = m_separator;
    for (const auto &label : m_labels)
        pattern.labelOrder << label.first;
    // Ids kept aside follow the labels in use: stored x, b, y, a with only a and b in use is saved
    // as b, a, x, y.
    pattern.labelOrder << m_keptAside;
    pattern.hiddenLabels = m_hidden;
    return pattern;
}

bool NameEditorState::isOn(NamePart part) const
{
    return std::find(m_on.begin(), m_on.end(), part) != m_on.end();
}

void NameEditorState::toggle(NamePart part)
{
    if (isOn(part))
        m_on.erase(std::find(m_on.begin(), m_on.end(), part));
    else
        m_on.push_back(part);
}

namespace {
template<class List>
void move(List &list, int from, int to)
{
    const int size = static_cast<int>(list.size());
    if (from < 0 || from >= size || to < 0 || to >= size || from == to)
        return;
    auto item = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    // `to` is the index the item has afterwards: moving 0 to 2 in a, b, c gives b, c, a.
    list.insert(list.begin() + to, item);
}
} // namespace

void NameEditorState::movePart(int from, int to)
{
    move(m_partOrder, from, to);
}

void NameEditorState::setSeparator(const QString &separator)
{
    if (separator == QLatin1String("_") || separator == QLatin1String("-"))
        m_separator = separator;
}

void NameEditorState::setHidden(const QString &id, bool hidden)
{
    if (hidden)
        m_hidden.insert(id);
    else
        m_hidden.remove(id);
}

void NameEditorState::moveLabel(int from, int to)
{
    move(m_labels, from, to);
}
