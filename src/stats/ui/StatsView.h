#pragma once

#include <QWidget>

#include <functional>

class MatchRegister;
class QGridLayout;
class QLabel;
class Settings;

// The stats tab: the shot matrix of the match, recomputed from the tags whenever it is shown.
class StatsView : public QWidget
{
    Q_OBJECT
public:
    // The register is asked for at each rebuild: a board edit replaces it.
    using RegisterSource = std::function<const MatchRegister &()>;
    StatsView(RegisterSource matchRegister, Settings &settings, QWidget *parent = nullptr);

    // The clips or the board changed: a shown matrix is recomputed.
    void matchChanged();

    // The text of a cell: row 0 is the header, column 0 the outcome names.
    QString cellText(int row, int column) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    RegisterSource m_register;
    Settings &m_settings;
    QLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_table;
    QGridLayout *m_grid;
};
