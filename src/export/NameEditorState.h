#pragma once

#include "export/NamePattern.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct ExportItem;

// What the file-name section of the export dialog shows and edits: all four parts in their
// order, which are on, the separator, the labels of this export in their order, and which are
// hidden. Stored label ids that this export does not use are kept aside and saved unchanged.
class NameEditorState
{
public:
    using LabelButtons = std::vector<std::pair<QString, QString>>; // id, name, in board order

    NameEditorState(const std::vector<ExportItem> &items, const LabelButtons &labelButtons);

    // The pattern read from "export.json" when the dialog opened; an empty file changes nothing.
    void applyStored(const NamePattern &stored);
    NamePattern pattern() const;

    const std::vector<NamePart> &partOrder() const { return m_partOrder; }
    bool isOn(NamePart part) const;
    void toggle(NamePart part);
    void movePart(int from, int to);
    const QString &separator() const { return m_separator; }
    void setSeparator(const QString &separator);
    // The labels of this export: (id, name) in the current order.
    const LabelButtons &labels() const { return m_labels; }
    bool isHidden(const QString &id) const { return m_hidden.contains(id); }
    void setHidden(const QString &id, bool hidden);
    void moveLabel(int from, int to);

private:
    std::vector<NamePart> m_partOrder{kNameParts.begin(), kNameParts.end()};
    std::vector<NamePart> m_on{kNameParts.begin(), kNameParts.end()};
    QString m_separator = QStringLiteral("_");
    LabelButtons m_labels;
    QStringList m_keptAside;
    QSet<QString> m_hidden;
};
