#pragma once

#include "board/Board.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QToolButton;
class Settings;

// The list of keyboard shortcuts, with the current board's own keys in a third column.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT
public:
    ShortcutsDialog(const Board &board, Settings &settings, QWidget *parent = nullptr);

    int columnCount() const { return m_columnCount; }

private:
    void rebuild();

    Board m_board;
    Settings &m_settings;
    QLabel *m_title;
    QLabel *m_subtitle;
    QToolButton *m_close;
    QWidget *m_columns;
    int m_columnCount = 0;
};
