#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class Settings;
class Workspace;

// The stats tab: the shot matrix of the match, recomputed from the tags whenever it is shown.
class StatsView : public QWidget
{
    Q_OBJECT
public:
    StatsView(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    // The text of a cell: row 0 is the header, column 0 the outcome names.
    QString cellText(int row, int column) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    Workspace &m_workspace;
    Settings &m_settings;
    QLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_table;
    QGridLayout *m_grid;
};
