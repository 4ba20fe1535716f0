#pragma once

#include "library/MatchDesk.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class Settings;

// Asks for a match's name, date and opponent; for a new match also which board it starts with.
class MatchDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Purpose { create, rename };

    MatchDialog(Purpose purpose, const MatchInfo &start, Language language, QWidget *parent);

    // The answer, once accepted.
    NewMatch answer() const;

private:
    void pickBoardFile();
    void check();

    Purpose m_purpose;
    Language m_language;
    QLineEdit *m_name;
    QDateEdit *m_date;
    QLineEdit *m_opponent;
    QComboBox *m_board = nullptr;
    QString m_boardFile;
    QLabel *m_problem;
    QPushButton *m_confirm;
};

// The dialog for a new match, then the switch to it.
void askForNewMatch(MatchDesk &desk, Settings &settings, QWidget *parent);
// The dialog for a match's name, date and opponent, then the change.
void askToRename(MatchDesk &desk, Settings &settings, const MatchInfo &info, QWidget *parent);
