#pragma once

#include <QObject>
#include <QStringList>

class QToolButton;
class QWidget;

// The tool buttons of a row show their labels as far as the row has room: where it has not, the
// least needed buttons show only their icons (each label stays in its tooltip), one at a time, so
// that a label is never cut off in the middle of a word, on a small screen or in a longer
// language, and the labels that matter most stay longest.
class ToolRowFit : public QObject
{
    Q_OBJECT
public:
    // `keptLongest` names buttons (by object name) whose labels go last, the last one named
    // last of all; the other buttons give theirs up first, from the row's end.
    explicit ToolRowFit(QWidget *row, QStringList keptLongest = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    // The visible buttons in the order in which they give up their labels.
    std::vector<QToolButton *> buttonsByDropOrder() const;

    QWidget *m_row;
    QStringList m_keptLongest;
    // How many buttons show only their icons now.
    std::size_t m_iconsOnly = 0;
};
