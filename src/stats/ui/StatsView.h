#pragma once

#include "app/Tr.h"
#include "core/Selection.h"
#include "core/TagEvent.h"
#include "stats/ShotMatrix.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class MatchRegister;
class QHBoxLayout;
class QToolButton;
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

    // What a click on a number does: the clip list is narrowed to the shots behind it (a key names
    // the number), or no longer narrowed; and which number it is narrowed to now.
    struct Narrowing
    {
        std::function<void(QString key, CountedText title, std::vector<TagEventPtr> clips)> narrow;
        std::function<void()> clear;
        std::function<QString()> currentKey;
    };
    void setNarrowing(Narrowing narrowing) { m_narrowing = std::move(narrowing); }
    // A click on a cell (outcome and situation), a row's total (any situation) or a column's
    // header (any outcome); a second click on the number shown clears it.
    void clickNumber(MatrixCell cell);
    // The shown narrowing is cleared (Escape on this tab); false when there was none.
    bool clearNarrowing();
    // The period the counts are of; nothing for the whole match.
    void setPeriod(std::optional<QString> period);

    // The clips or the board changed: a shown matrix is recomputed.
    void matchChanged();

    // The text of a cell: row 0 is the header, column 0 the outcome names.
    QString cellText(int row, int column) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void rebuildPeriods(const MatchRegister &reg, Language language);
    QString keyOf(MatrixCell cell) const;

    RegisterSource m_register;
    Settings &m_settings;
    QLabel *m_title;
    QLabel *m_subtitle;
    QLabel *m_hint;
    QWidget *m_table;
    QGridLayout *m_grid;
    QHBoxLayout *m_periods;
    Narrowing m_narrowing;
    std::optional<QString> m_period;
};
