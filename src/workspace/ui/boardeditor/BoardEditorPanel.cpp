/*
 * Builds a fixed-width, scrolling column of controls for the workspace's board and keeps them in
 * step with it. The controls hold no state of their own: a user's change goes to the workspace,
 * and refresh() reads the board and the selection back into the widgets. The constructor creates
 * the widgets first, since retranslate() and refresh() then use them without null checks. The
 * selected button gets its own properties widget, which refresh() replaces when the selection
 * moves to another button. Paths come from replaceable callbacks, so import, export and image
 * choice do not depend on a dialog.
 */
#include "workspace/ui/boardeditor/BoardEditorPanel.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/ElidedLabel.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceTexts.h"
#include "workspace/boardeditor/BoardEditorTexts.h"
#include "workspace/ui/boardeditor/ButtonProperties.h"
#include "workspace/ui/boardeditor/ColorChooser.h"
#include "workspace/ui/boardeditor/EditorSection.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace T = BoardEditorTexts;

namespace {
// Opaque colours: the leading FF of each value is its alpha.
const std::vector<Argb> kBoardPalette{0xFF7F7F7F, 0xFF5E5E5E, 0xFF3A3E42, 0xFF1D3527, 0xFF26262B};

// Starts without text; retranslate() fills it in, so a language change needs no rebuild.
QLabel *caption(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(Theme::css("color: {secondaryText};"));
    return label;
}

// An empty glyph gives a button without an icon, as for "clear-background". The text comes later,
// from retranslate().
QPushButton *panelButton(const char *name, const QString &glyph, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    if (!glyph.isEmpty())
        button->setIcon(Icons::icon(glyph, Theme::text, 16));
    return button;
}
} // namespace

// The sections are created with the panel as parent and move to `content` when they are added to
// its layout.
BoardEditorPanel::BoardEditorPanel(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("board-editor-panel"));
    setFixedWidth(kWidth);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the panel colour would not show.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on the panel itself, so child widgets do not inherit
    // it.
    setStyleSheet(Theme::css("#board-editor-panel { background: {panel}; }"));
    // Each callback reads the language when it is called, not here, so a dialog opened after a
    // language change uses the new one. setFileChoices() replaces all three together.
    m_choices = {
        .exportPath =
            [this] {
                const Language language = m_settings.locale();
                return FileDialogs::saveFile(
                    this,
                    {.title = WorkspaceTexts::exportBoardTitle.in(language),
                     .start = QStringLiteral("board.kavrin.json"),
                     .filter = QStringLiteral("JSON (*.json)")},
                    language);
            },
        .importPath =
            [this] {
                return FileDialogs::openFile(
                    this, {.filter = QStringLiteral("JSON (*.json)")}, m_settings.locale());
            },
        .imagePath =
            [this] {
                return FileDialogs::openFile(
                    this,
                    {.filter = QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)")},
                    m_settings.locale());
            },
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    // Lets the content follow the width of the view; the panel is narrow and has no horizontal
    // scroll bar to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("board-editor-content"));
    content->setStyleSheet(Theme::css("#board-editor-content { background: {panel}; }"));
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(14, 12, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(buildFileSection());
    layout->addWidget(buildParameters());
    layout->addWidget(buildBackground());
    m_remove = panelButton("remove-object", Icons::deleteIcon(), content);
    connect(m_remove, &QPushButton::clicked, &m_workspace, &Workspace::removeSelectedButton);
    layout->addWidget(m_remove);

    m_nothingSelected = new QLabel(content);
    m_nothingSelected->setObjectName(QStringLiteral("nothing-selected"));
    m_nothingSelected->setWordWrap(true);
    m_nothingSelected->setStyleSheet(Theme::css("color: {secondaryText}; padding-top: 8px;"));
    layout->addWidget(m_nothingSelected);
    // An empty layout that marks the place for the properties widget. It sits above the stretch,
    // so a widget added later still lands under the hint and not at the bottom of the column.
    m_propertiesHolder = new QVBoxLayout;
    layout->addLayout(m_propertiesHolder);
    layout->addStretch(1);

    // Only this panel's own texts are renewed here; the properties widget listens to the same
    // signal itself.
    connect(&m_settings, &Settings::localeChanged, this, &BoardEditorPanel::retranslate);
    retranslate();
    refresh();
}

// Null while nothing is selected. The widget can be replaced by any refresh(), so callers should
// ask again rather than keep the pointer.
ButtonProperties *BoardEditorPanel::properties() const
{
    return m_properties;
}

QWidget *BoardEditorPanel::buildFileSection()
{
    m_files = new EditorSection(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_import = panelButton("import-board", Icons::importFile(), this);
    m_export = panelButton("export-board", Icons::exportFile(), this);
    connect(m_import, &QPushButton::clicked, this, &BoardEditorPanel::importBoard);
    connect(m_export, &QPushButton::clicked, this, &BoardEditorPanel::exportBoard);
    row->addWidget(m_import, 1);
    row->addWidget(m_export, 1);
    m_files->body()->addLayout(row);
    return m_files;
}

QWidget *BoardEditorPanel::buildParameters()
{
    m_parameters = new EditorSection(this);
    QVBoxLayout *body = m_parameters->body();
    m_boardNameLabel = caption(this);
    m_boardName = new QLineEdit(this);
    m_boardName->setObjectName(QStringLiteral("board-name"));
    // textEdited reports typing only, not setText(), so refresh() can fill the field without
    // causing another edit. The change borrows `text`, so it has to run before this handler
    // returns.
    connect(m_boardName, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_workspace.editBoardLook([&text](Board &board) { board.name = text; });
    });
    body->addWidget(m_boardNameLabel);
    body->addWidget(m_boardName);

    m_backgroundColorLabel = caption(this);
    m_backgroundColors = new ColorChooser(kBoardPalette, this);
    m_backgroundColors->setObjectName(QStringLiteral("board-colors"));
    // Picking a colour also leaves the pitch or the image, in the same edit. The board's imagePath
    // is not cleared, only no longer in use as the background.
    connect(m_backgroundColors, &ColorChooser::picked, this, [this](Argb colour) {
        m_workspace.editBoardLook([colour](Board &board) {
            board.color = colour;
            board.background = BoardBackground::plain;
        });
    });
    body->addWidget(m_backgroundColorLabel);
    body->addWidget(m_backgroundColors);

    m_add = panelButton("add-button", Icons::plus(), this);
    m_addMenu = new QMenu(m_add);
    m_addMenu->setObjectName(QStringLiteral("add-button-menu"));
    // The order is a contract with retranslate(), which labels the actions by position: first the
    // category, then the descriptor.
    for (const ButtonKind kind : {ButtonKind::category, ButtonKind::descriptor}) {
        QAction *action = m_addMenu->addAction(QString());
        action->setData(static_cast<int>(kind));
        connect(action, &QAction::triggered, this, [this, kind] {
            m_workspace.addButton(kind, m_settings.locale());
        });
    }
    // Opens at the button's lower left corner, converted to screen coordinates as popup() expects.
    connect(m_add, &QPushButton::clicked, this, [this] {
        // Near the panel's top, so the menu does not cover the properties being worked on.
        m_addMenu->popup(m_add->mapToGlobal(QPoint(0, m_add->height())));
    });
    body->addWidget(m_add);
    return m_parameters;
}

QWidget *BoardEditorPanel::buildBackground()
{
    m_background = new EditorSection(this);
    QVBoxLayout *body = m_background->body();
    m_backgroundPath = new ElidedLabel(this);
    m_backgroundPath->setObjectName(QStringLiteral("background-path"));
    // Cuts a long path at its start, so the file name at its end stays readable.
    m_backgroundPath->setElideMode(Qt::ElideLeft);
    m_backgroundPath->setStyleSheet(Theme::css("#background-path { background: {row}; border: 1px "
                                               "solid {controlBorder}; border-radius: 4px;"
                                               " padding: 4px 6px; }"));
    body->addWidget(m_backgroundPath);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_chooseImage = panelButton("choose-image", Icons::image(), this);
    m_clearBackground = panelButton("clear-background", QString(), this);
    connect(m_chooseImage, &QPushButton::clicked, this, &BoardEditorPanel::chooseImage);
    // Changes the kind of background only; the stored image path stays on the board.
    connect(m_clearBackground, &QPushButton::clicked, this, [this] {
        m_workspace.editBoardLook([](Board &board) { board.background = BoardBackground::plain; });
    });
    row->addWidget(m_chooseImage, 1);
    row->addWidget(m_clearBackground);
    body->addLayout(row);
    m_pitch = new QCheckBox(this);
    m_pitch->setObjectName(QStringLiteral("futsal-pitch"));
    // toggled also fires when code changes the box, which is why refresh() blocks it. Unblocked,
    // going from pitch to image would untick the box, run this with `on` false and overwrite the
    // image background with plain.
    connect(m_pitch, &QCheckBox::toggled, this, [this](bool on) {
        m_workspace.editBoardLook([on](Board &board) {
            board.background = on ? BoardBackground::pitch : BoardBackground::plain;
        });
    });
    body->addWidget(m_pitch);
    return m_background;
}

// An empty path means the user cancelled. Otherwise the export is started and not waited for; no
// result comes back to this method.
void BoardEditorPanel::exportBoard()
{
    const QString path = m_choices.exportPath();
    if (!path.isEmpty())
        startDetached(m_workspace.exportBoard(path));
}

// Starts the import the same way and updates no control itself: the imported values appear here
// with the next refresh().
void BoardEditorPanel::importBoard()
{
    const QString path = m_choices.importPath();
    if (!path.isEmpty())
        startDetached(m_workspace.importBoard(path));
}

// Path and kind are set in one edit, so no state in between has an image background with the old
// path.
void BoardEditorPanel::chooseImage()
{
    const QString path = m_choices.imagePath();
    if (path.isEmpty())
        return;
    m_workspace.editBoardLook([&path](Board &board) {
        board.imagePath = path;
        board.background = BoardBackground::image;
    });
}

// Can run as a consequence of this panel's own edits, so it must neither disturb a field in use
// nor trigger a new edit.
void BoardEditorPanel::refresh()
{
    const Board &board = m_workspace.board();
    // While the user types, the field is ahead of or equal to the board and is left alone:
    // setText() would move the cursor to the end.
    if (!m_boardName->hasFocus() && m_boardName->text() != board.name)
        m_boardName->setText(board.name);
    m_backgroundColors->setCurrent(board.color);
    {
        // Keeps setChecked() from reaching the toggled handler, which would write a background
        // back to the board.
        const QSignalBlocker quiet(m_pitch);
        m_pitch->setChecked(board.background == BoardBackground::pitch);
    }

    // The selection counts only if the board still has a button with that id; the id of a removed
    // button is treated as no selection.
    const QString &selected = m_workspace.selectedButtonId();
    const bool hasSelection = findButton(board, selected) != nullptr;
    m_remove->setEnabled(hasSelection);
    m_nothingSelected->setVisible(!hasSelection);
    // With "a" shown and "b" selected, the ids differ: the widget for "a" is dropped here and the
    // next step makes one for "b".
    if (m_properties && (!hasSelection || m_properties->buttonId() != selected)) {
        // Its own controls may be what changed the selection: it goes once their signal is done.
        m_properties->hide();
        m_properties->deleteLater();
        // Deletion is deferred, so the QPointer would still be set below. Clearing it by hand lets
        // the new widget be made in this same pass.
        m_properties = nullptr;
    }
    // A new widget fills itself in its constructor, so only one that was kept needs refresh().
    // Without a selection the pointer is null by now and neither branch runs.
    if (hasSelection && !m_properties) {
        m_properties = new ButtonProperties(m_workspace, m_settings, selected);
        m_propertiesHolder->addWidget(m_properties);
    } else if (m_properties) {
        m_properties->refresh();
    }
    showBackgroundPath();
}

// Called from refresh() and retranslate() alike, because the field shows either a path from the
// board or a translated text.
void BoardEditorPanel::showBackgroundPath()
{
    const Language language = m_settings.locale();
    const Board &board = m_workspace.board();
    switch (board.background) {
    case BoardBackground::image:
        // An image background may lack a path; it then reads the same as no background.
        m_backgroundPath->setText(board.imagePath ? *board.imagePath : T::emptyPath.in(language));
        break;
    case BoardBackground::pitch:
        m_backgroundPath->setText(T::futsalPitch.in(language));
        break;
    case BoardBackground::plain:
        m_backgroundPath->setText(T::emptyPath.in(language));
        break;
    }
}

// Sets captions only and leaves the board's own values, such as its name, alone.
void BoardEditorPanel::retranslate()
{
    const Language language = m_settings.locale();
    m_files->setTitle(T::exportSection.in(language));
    m_import->setText(T::importBoard.in(language));
    m_export->setText(T::exportBoard.in(language));
    m_parameters->setTitle(T::parameters.in(language));
    m_boardNameLabel->setText(T::boardName.in(language));
    m_backgroundColorLabel->setText(T::backgroundColor.in(language));
    m_add->setText(T::addNewButton.in(language));
    // Relies on the order in which buildParameters() added the actions: 0 is the category, 1 the
    // descriptor.
    const QList<QAction *> actions = m_addMenu->actions();
    actions[0]->setText(T::addTag.in(language));
    actions[1]->setText(T::addLabel.in(language));
    m_background->setTitle(T::customBackground.in(language));
    showBackgroundPath();
    m_chooseImage->setText(T::chooseImage.in(language));
    m_clearBackground->setText(T::clearBackground.in(language));
    m_pitch->setText(T::futsalPitch.in(language));
    m_remove->setText(T::removeObject.in(language));
    m_nothingSelected->setText(T::nothingSelected.in(language));
}
