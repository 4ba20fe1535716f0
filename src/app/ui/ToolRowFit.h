#pragma once

#include <QObject>

class QWidget;

// The tool buttons of a row show their labels while the row has room for all of them, and only
// their icons (each label stays in its tooltip) when it has not: a label is never cut off in the
// middle of a word, on a small screen or in a longer language.
class ToolRowFit : public QObject
{
    Q_OBJECT
public:
    explicit ToolRowFit(QWidget *row);

    bool showsLabels() const { return m_labels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QWidget *m_row;
    bool m_labels = true;
};
