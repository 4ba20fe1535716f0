/*
 * Builds the modal dialogs for notes, drawing texts, labels, deleting all tags and moving the
 * kick-off. Each one is a LocalizedDialog on the stack: the asking function adds its widgets,
 * registers how their texts are set, calls retranslate once and then blocks in exec until the
 * analyst answers. A language change while it is open runs the registered functions again. The two
 * yes-or-no questions share one helper and return a bool; the others return an optional that is
 * empty when the dialog was not accepted.
 */
#include "workspace/ui/EditorDialogs.h"

#include "app/Settings.h"
#include "app/Tr.h"
#include "app/ui/Theme.h"
#include "board/Board.h"
#include "core/TimeText.h"
#include "workspace/drawing/DrawingTexts.h"
#include "workspace/transport/VideoTexts.h"
#include "workspace/ui/FlowLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr Tr kCancel{"Cancel", "Batal"};
constexpr Tr kSave{"Save", "Simpan"};
constexpr Tr kNoteTitle{"Clip note", "Catatan klip"};
constexpr Tr kNoteHint{"E.g. pivot late tracking back", "Mis. pivot telat turun membantu bertahan"};
constexpr Tr kLabelsTitle{"Labels on this clip", "Label di klip ini"};
constexpr Tr kLabelsText{"Press a label button while a tag runs to put it on that clip. Anything "
                         "forgotten can be added here.",
                         "Tekan tombol label selama tag berjalan untuk menempelkannya. Yang lupa "
                         "bisa ditambah di sini."};
constexpr Tr kNoLabels{"This board has no label buttons yet.",
                       "Board ini belum punya tombol label."};
constexpr Tr kResetTitle{"Delete every tag?", "Hapus semua tag?"};
// The first English form writes the 1 out and has no {n}; the second English form and the single
// Indonesian form need the count filled in.
constexpr PluralTr kResetText{"The 1 tag in this match will be deleted and the clock goes back to "
                              "0:00. Ctrl+Z still brings them back.",
                              "The {n} tags in this match will be deleted and the clock goes back "
                              "to 0:00. Ctrl+Z still brings them back.",
                              "{n} tag di pertandingan ini akan dihapus dan jam kembali ke 0:00. "
                              "Masih bisa dikembalikan dengan Ctrl+Z."};
constexpr Tr kDeleteAll{"Delete all", "Hapus semua"};

// A dialog whose texts are set again whenever the language changes.
class LocalizedDialog : public QDialog
{
public:
    // Passing the dialog as the connection's context ends the connection together with the dialog,
    // so a later language change cannot reach a dialog that is gone.
    LocalizedDialog(QWidget *parent, Settings &settings, const char *objectName)
        : QDialog(parent)
        , m_settings(settings)
    {
        setObjectName(QString::fromLatin1(objectName));
        setModal(true);
        connect(&settings, &Settings::localeChanged, this, [this] { retranslate(); });
    }

    // Only stores the function; nothing is shown until retranslate runs. Register the texts first
    // and call retranslate before exec, or the widgets stay blank until the language next changes.
    // The functions may refer to locals of the asking function, because exec returns before those
    // go out of scope.
    void addText(QWidget *widget, std::function<void(Language)> apply)
    {
        m_texts.emplace_back(widget, std::move(apply));
    }

    void retranslate()
    {
        for (const auto &[widget, apply] : m_texts)
            apply(m_settings.locale());
    }

    // Creates both buttons, hands them back through the two pointer references and wires them to
    // reject and accept. Their texts are registered like the others, so the caller still has to
    // call retranslate. With destroysWork set, Cancel becomes the default button, so a stray Enter
    // loses nothing.
    QHBoxLayout *buttonRow(QPushButton *&cancel,
                           QPushButton *&confirm,
                           Tr confirmText,
                           const char *confirmName,
                           const char *cancelName = nullptr,
                           bool destroysWork = false)
    {
        // The row starts without a parent and belongs to the dialog's layout once the caller
        // passes it to addLayout; dropping the returned pointer would leak it.
        auto *row = new QHBoxLayout;
        row->addStretch();
        cancel = new QPushButton(this);
        if (cancelName)
            cancel->setObjectName(QString::fromLatin1(cancelName));
        confirm = new QPushButton(this);
        confirm->setObjectName(QString::fromLatin1(confirmName));
        // Enter confirms, unless confirming throws work away.
        (destroysWork ? cancel : confirm)->setDefault(true);
        row->addWidget(cancel);
        row->addWidget(confirm);
        // Plain pointer copies for the functions below, which run long after this call and must
        // not depend on the caller's variables.
        QPushButton *c = cancel;
        QPushButton *ok = confirm;
        addText(c, [c](Language l) { c->setText(kCancel.in(l)); });
        addText(ok, [ok, confirmText](Language l) { ok->setText(confirmText.in(l)); });
        // Escape and the window's close button also end in reject, so exec gives the same result
        // for all three ways out.
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
        return row;
    }

private:
    Settings &m_settings;
    std::vector<std::pair<QWidget *, std::function<void(Language)>>> m_texts;
};

QLabel *titleLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(Theme::uiFont(12, true));
    return label;
}

// Callers fill this by position. The first three fields have the same type, so swapping two of
// them still compiles and merely gives the widgets the wrong object names.
struct ConfirmationNames
{
    // Object names for the dialog and its two buttons; buttonRow and the dialog read them as
    // Latin-1.
    const char *dialog;
    const char *confirm;
    const char *cancel;
    Tr confirmText;
    // Off unless given, which leaves the confirm button as the default one.
    bool destroysWork = false;
};

// A question with a title, a text and Cancel / confirm; true when confirmed.
bool confirmation(QWidget *parent,
                  Settings &settings,
                  const ConfirmationNames &names,
                  std::function<QString(Language)> heading,
                  std::function<QString(Language)> body)
{
    LocalizedDialog dialog(parent, settings, names.dialog);
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = titleLabel(&dialog);
    layout->addWidget(title);
    auto *text = new QLabel(&dialog);
    text->setWordWrap(true);
    text->setMaximumWidth(420);
    layout->addWidget(text);
    QPushButton *cancel = nullptr;
    QPushButton *confirm = nullptr;
    layout->addLayout(dialog.buttonRow(
        cancel, confirm, names.confirmText, names.confirm, names.cancel, names.destroysWork));
    // One entry sets the window title, heading and body together. The heading and body are
    // functions of the language and not finished strings, so an open question can be rebuilt with
    // the same numbers in the other language.
    dialog.addText(title, [&](Language l) {
        dialog.setWindowTitle(heading(l));
        title->setText(heading(l));
        text->setText(body(l));
    });
    dialog.retranslate();
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

namespace EditorDialogs {

// Returns nullopt when the dialog is dismissed and an empty string when an empty note is saved, so
// a caller must test the optional itself to tell a cancelled edit from a cleared note.
std::optional<QString> askNote(QWidget *parent, Settings &settings, const QString &note)
{
    LocalizedDialog dialog(parent, settings, "note-dialog");
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = titleLabel(&dialog);
    layout->addWidget(title);
    auto *field = new QPlainTextEdit(&dialog);
    field->setObjectName(QStringLiteral("note-field"));
    field->setPlainText(note);
    // Room for about four lines plus 14 pixels for the frame and margins: a line spacing of 16
    // gives 16 * 4 + 14 = 78.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 4 + 14);
    field->setMinimumWidth(380);
    // Without this, Tab would be typed into the note and the keyboard could not move on to the
    // buttons. Enter still makes a new line here.
    field->setTabChangesFocus(true);
    layout->addWidget(field);
    QPushButton *cancel = nullptr;
    QPushButton *save = nullptr;
    layout->addLayout(dialog.buttonRow(cancel, save, kSave, "note-save"));
    dialog.addText(title, [&](Language l) {
        dialog.setWindowTitle(kNoteTitle.in(l));
        title->setText(kNoteTitle.in(l));
        field->setPlaceholderText(kNoteHint.in(l));
    });
    dialog.retranslate();
    field->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Trimming turns a note of nothing but spaces or line breaks into an empty string.
    return field->toPlainText().trimmed();
}

std::optional<QString> askDrawingText(QWidget *parent, Settings &settings, const QString &text)
{
    LocalizedDialog dialog(parent, settings, "drawing-text-dialog");
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = titleLabel(&dialog);
    layout->addWidget(title);
    // In a single-line field Enter goes on to the dialog's default button, so typing and pressing
    // Enter saves.
    auto *field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("drawing-text-field"));
    field->setText(text);
    field->setMinimumWidth(340);
    layout->addWidget(field);
    QPushButton *cancel = nullptr;
    QPushButton *save = nullptr;
    layout->addLayout(dialog.buttonRow(cancel, save, kSave, "drawing-text-save"));
    dialog.addText(title, [&](Language l) {
        dialog.setWindowTitle(DrawingTexts::textPrompt.in(l));
        title->setText(DrawingTexts::textPrompt.in(l));
    });
    dialog.retranslate();
    field->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // As with the note, saving a blank field gives an empty string, which is not the same answer
    // as nullopt.
    return field->text().trimmed();
}

std::optional<QSet<QString>>
askLabels(QWidget *parent, Settings &settings, const Board &board, const QSet<QString> &choice)
{
    LocalizedDialog dialog(parent, settings, "labels-dialog");
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = titleLabel(&dialog);
    layout->addWidget(title);
    auto *text = new QLabel(&dialog);
    text->setWordWrap(true);
    text->setStyleSheet(Theme::css("color: {secondaryText};"));
    text->setMaximumWidth(460);
    layout->addWidget(text);

    // The chips edit a copy, so the caller's set stays as it was on cancel. Ids with no chip on
    // this board are kept: from a choice of {a, z} on a board with labels a and b, clearing a and
    // ticking b returns {b, z}.
    QSet<QString> chosen = choice;
    auto *chips = new QWidget(&dialog);
    auto *flow = new FlowLayout(chips, 6);
    // The text function below captures this by reference and picks the message for an empty board
    // from it, so retranslate must come after the loop.
    int labelCount = 0;
    for (const ButtonDef &button : board.buttons) {
        if (button.kind != ButtonKind::descriptor)
            continue;
        ++labelCount;
        auto *chip = new QToolButton(chips);
        chip->setObjectName(QStringLiteral("label-pick-") + button.id);
        chip->setCheckable(true);
        // The starting state is set before toggled is connected, so filling in the chips does not
        // run the handler.
        chip->setChecked(chosen.contains(button.id));
        chip->setText(button.name);
        const QColor colour = Theme::fromArgb(button.color);
        // The label's own colour fills both %1 places, border and checked background; %2 is a text
        // colour chosen to be readable on it.
        chip->setStyleSheet(
            Theme::css("QToolButton { border-radius: 11px; padding: 3px 10px; border: 2px solid %1;"
                       " background: transparent; color: {text}; }"
                       "QToolButton:checked { background: %1; color: %2; }")
                .arg(colour.name(), Theme::readableTextOn(colour).name()));
        // The handler keeps its own copy of the id and does not refer back to the loop variable,
        // while chosen is shared by reference so that all chips change one set.
        const QString id = button.id;
        QObject::connect(chip, &QToolButton::toggled, &dialog, [&chosen, id](bool on) {
            if (on)
                chosen.insert(id);
            else
                chosen.remove(id);
        });
        flow->addWidget(chip);
    }
    chips->setMaximumWidth(460);
    layout->addWidget(chips);
    QPushButton *cancel = nullptr;
    QPushButton *save = nullptr;
    layout->addLayout(dialog.buttonRow(cancel, save, kSave, "labels-save"));
    dialog.addText(title, [&](Language l) {
        dialog.setWindowTitle(kLabelsTitle.in(l));
        title->setText(kLabelsTitle.in(l));
        text->setText(labelCount > 0 ? kLabelsText.in(l) : kNoLabels.in(l));
    });
    dialog.retranslate();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen;
}

// Passes true for destroysWork, so Enter cancels here and deleting takes a deliberate step. The
// function only asks; the deleting is left to the caller.
bool confirmReset(QWidget *parent, Settings &settings, int tagCount)
{
    return confirmation(
        parent,
        settings,
        {"reset-dialog", "reset-confirm", "reset-cancel", kDeleteAll, true},
        [](Language l) { return kResetTitle.in(l); },
        [tagCount](Language l) { return kResetText.in(l, tagCount); });
}

// Leaves destroysWork at false, so Enter confirms the move. The tag count affects the wording
// only.
bool confirmKickOff(QWidget *parent, Settings &settings, Micros kickOff, int tagCount)
{
    return confirmation(
        parent,
        settings,
        {"kick-off-dialog", "kick-off-move", "kick-off-cancel", VideoTexts::move},
        [kickOff](Language l) {
            // The time is put in after the language is chosen: if shortTimeText gives 12:34, the
            // heading reads "Move kick-off to 12:34?".
            return fillPlaceholders(VideoTexts::moveKickOffTitle.in(l),
                                    {{"t", shortTimeText(kickOff)}});
        },
        [tagCount](Language l) { return VideoTexts::moveKickOffBody.in(l, tagCount); });
}

} // namespace EditorDialogs
