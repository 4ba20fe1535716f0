#pragma once

#include "board/Board.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QLabel;
class QVBoxLayout;
class Settings;
class Workspace;
class TagRow;
class RunningChips;

// The board's buttons as named rows, TAGs first, with a search field; a click presses the button.
class TagList : public QWidget
{
    Q_OBJECT
public:
    TagList(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    // The pane is shown again after being folded away: the search starts empty.
    void startAfresh();
    // The ids of the rows shown, top to bottom.
    QStringList shownIds() const;

private:
    void rebuildRows();
    void refreshRunning();
    void retranslate();

    Workspace &m_workspace;
    Settings &m_settings;
    QLineEdit *m_search;
    QLabel *m_tagsHeading;
    QLabel *m_labelsHeading;
    QVBoxLayout *m_tagRows;
    QVBoxLayout *m_labelRows;
    std::vector<TagRow *> m_rows;
    RunningChips *m_chips;
    Board m_builtFor;
};
