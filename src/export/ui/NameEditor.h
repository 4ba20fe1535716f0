#pragma once

#include "export/ExportItem.h"
#include "export/NameEditorState.h"

#include <QWidget>

class ElidedLabel;
class QLabel;
class QListWidget;
class QToolButton;
class Settings;

// The export dialog's "File name" section: the part chips (click to switch, drag to reorder), the
// separator, the labels with their check boxes and order, and an example name.
class NameEditor : public QWidget
{
    Q_OBJECT
public:
    NameEditor(NameEditorState &state,
               const std::vector<ExportItem> &items,
               Settings &settings,
               QWidget *parent = nullptr);

    // While the export runs and after it, nothing here can be changed.
    void setBusy(bool busy);
    // Shows the state again, after it was replaced from the stored pattern.
    void refresh();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildChips();
    void rebuildLabels();
    void refreshTexts();
    void edited();
    int chipIndexAt(int x) const;

    NameEditorState &m_state;
    const std::vector<ExportItem> &m_items;
    Settings &m_settings;
    bool m_busy = false;
    QLabel *m_heading;
    QWidget *m_partRow;
    std::vector<QToolButton *> m_chips;
    QLabel *m_separatorLabel;
    QToolButton *m_underscore;
    QToolButton *m_hyphen;
    QLabel *m_labelsHint;
    QListWidget *m_labels;
    ElidedLabel *m_example;
    QToolButton *m_pressedChip = nullptr;
    int m_pressX = 0;
    bool m_chipDragged = false;
};
