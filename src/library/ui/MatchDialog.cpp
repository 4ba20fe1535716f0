/*
 * Shows one form for both making and renaming a match, and turns what was typed into a `NewMatch`.
 * `m_board` exists only when creating and is null otherwise, which is how `answer` knows whether
 * to read a board. `check` runs once at the start and on each edit of the name, so the confirm
 * button needs a name that is more than spaces. The two functions at the end run the dialog
 * modally and pass an accepted answer to the desk.
 */
#include "library/ui/MatchDialog.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/Theme.h"
#include "library/LibraryTexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

MatchDialog::MatchDialog(Purpose purpose,
                         const MatchInfo &start,
                         Language language,
                         QWidget *parent)
    : QDialog(parent)
    , m_purpose(purpose)
    , m_language(language)
{
    setObjectName(QStringLiteral("match-dialog"));
    setWindowTitle((purpose == Purpose::create ? LibraryTexts::newTitle : LibraryTexts::renameTitle)
                       .in(language));
    setMinimumWidth(420);
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_name = new QLineEdit(start.name, this);
    m_name->setObjectName(QStringLiteral("match-name"));
    // A `QDateEdit` always holds a date, so a match without a valid one is shown with today's, and
    // confirming stores that.
    m_date = new QDateEdit(start.date.isValid() ? start.date : QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("match-date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_opponent = new QLineEdit(start.opponent, this);
    m_opponent->setObjectName(QStringLiteral("match-opponent"));
    for (QWidget *field : std::initializer_list<QWidget *>{m_name, m_date, m_opponent})
        field->setMinimumWidth(260);
    form->addRow(LibraryTexts::fieldName.in(language), m_name);
    form->addRow(LibraryTexts::fieldDate.in(language), m_date);
    form->addRow(LibraryTexts::fieldOpponent.in(language), m_opponent);
    if (purpose == Purpose::create) {
        m_board = new QComboBox(this);
        m_board->setObjectName(QStringLiteral("match-board"));
        // The position is the meaning: 0 the current board, 1 the default, 2 a file.
        // `pickBoardFile` and `answer` use these numbers, so a new order must change them too.
        for (Tr choice :
             {LibraryTexts::boardCurrent, LibraryTexts::boardDefault, LibraryTexts::boardFile})
            m_board->addItem(choice.in(language));
        // `activated` fires on the analyst's pick, even of the entry already shown, so another
        // file can be chosen later. The `setCurrentIndex` in `pickBoardFile` does not fire it.
        connect(m_board, &QComboBox::activated, this, [this](int index) {
            if (index == 2)
                pickBoardFile();
        });
        form->addRow(LibraryTexts::fieldBoard.in(language), m_board);
    }
    column->addLayout(form);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("match-problem"));
    m_problem->setStyleSheet(Theme::css("color: {warning};"));
    column->addWidget(m_problem);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(LibraryTexts::cancel.in(language), this);
    cancel->setObjectName(QStringLiteral("match-cancel"));
    m_confirm = new QPushButton(
        (purpose == Purpose::create ? LibraryTexts::create : LibraryTexts::save).in(language),
        this);
    m_confirm->setObjectName(QStringLiteral("match-confirm"));
    m_confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The name is tested here as well, so accepting does not rest on the button's state alone.
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (!m_name->text().trimmed().isEmpty())
            accept();
    });
    connect(m_name, &QLineEdit::textChanged, this, &MatchDialog::check);
    // The start name may be empty, and no edit has run `check` yet.
    check();
    // Typing at once replaces the suggested name.
    m_name->selectAll();
    m_name->setFocus();
}

void MatchDialog::check()
{
    const bool named = !m_name->text().trimmed().isEmpty();
    m_confirm->setEnabled(named);
    m_problem->setText(named ? QString() : LibraryTexts::nameNeeded.in(m_language));
}

void MatchDialog::pickBoardFile()
{
    const QString path = FileDialogs::openFile(this,
                                               {.title = LibraryTexts::boardFile.in(m_language),
                                                .start = {},
                                                .filter = QStringLiteral("JSON (*.json)")},
                                               m_language);
    if (path.isEmpty()) {
        // Cancelling goes back to the current board, or stays on the file picked earlier.
        m_board->setCurrentIndex(m_boardFile.isEmpty() ? 0 : 2);
        return;
    }
    m_boardFile = path;
    // The entry shows the chosen file's name in place of the general words.
    m_board->setItemText(2, QFileInfo(path).fileName());
}

NewMatch MatchDialog::answer() const
{
    NewMatch match;
    match.name = m_name->text().trimmed();
    match.date = m_date->date();
    match.opponent = m_opponent->text().trimmed();
    if (m_board) {
        const int choice = m_board->currentIndex();
        // The file entry counts only with a path; without one the current board is taken.
        match.board = choice == 1                             ? NewMatch::BoardChoice::byDefault
                      : choice == 2 && !m_boardFile.isEmpty() ? NewMatch::BoardChoice::file
                                                              : NewMatch::BoardChoice::current;
        // Goes along even when another board was chosen after the file, so `board` is what
        // decides.
        match.boardFile = m_boardFile;
    }
    return match;
}

void askForNewMatch(MatchDesk &desk, Settings &settings, QWidget *parent)
{
    const Language language = settings.locale();
    MatchInfo start;
    start.date = QDate::currentDate();
    start.name = desk.library().freeName(defaultMatchName(start.date, language),
                                         QDateTime::currentDateTime());
    MatchDialog dialog(MatchDialog::Purpose::create, start, language, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    startDetached(desk.create(dialog.answer()));
}

void askToRename(MatchDesk &desk, Settings &settings, const MatchInfo &info, QWidget *parent)
{
    MatchDialog dialog(MatchDialog::Purpose::rename, info, settings.locale(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const NewMatch answer = dialog.answer();
    // Starts from a copy, so that what the dialog does not ask for, such as the id, is kept.
    MatchInfo renamed = info;
    renamed.name = answer.name;
    renamed.date = answer.date;
    renamed.opponent = answer.opponent;
    desk.setInfo(renamed);
}
