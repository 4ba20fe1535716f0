/*
 * Edits one board button, found by the id given at construction, and shows its current values.
 * Input handlers pass a change to the workspace, and refresh() looks the button up again and
 * updates the controls, leaving a text field alone while it has focus. The parameters and
 * appearance sections are built once; the behaviour section depends on the button's kind and mode,
 * so refresh() rebuilds its body when a string describing its layout differs from the last one.
 * Times are filled in after that step, because a rebuild replaces the widgets that show them.
 */
#include "workspace/ui/boardeditor/ButtonProperties.h"

#include "app/Settings.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"
#include "board/BoardEditing.h"
#include "board/ButtonTimes.h"
#include "board/ExclusionGroups.h"
#include "board/ui/BoardPainter.h"
#include "workspace/Workspace.h"
#include "workspace/boardeditor/BoardEditorTexts.h"
#include "workspace/ui/boardeditor/ColorChooser.h"
#include "workspace/ui/boardeditor/EditorSection.h"
#include "workspace/ui/boardeditor/FontTiles.h"
#include "workspace/ui/boardeditor/RangeSlider.h"
#include "workspace/ui/boardeditor/ShortcutField.h"
#include "workspace/ui/boardeditor/WheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace T = BoardEditorTexts;
using std::chrono::milliseconds;

namespace {

// Opaque colours offered for a button; the leading FF is the alpha.
const std::vector<Argb> kButtonPalette{0xFFFF8C3A,
                                       0xFFEC5D65,
                                       0xFFE6355E,
                                       0xFFFFD321,
                                       0xFF40DC80,
                                       0xFF00FFF2,
                                       0xFF1FA3F0,
                                       0xFF9B4DE0,
                                       0xFFFFFFFF,
                                       0xFFBDBDBD,
                                       0xFF546E7A,
                                       0xFF222222};
// Shares its index with kBoundsNames and m_bounds: entry 2 is the width, labelled "W" and edited
// in m_bounds[2]. Reordering one means reordering the other.
constexpr BoardEditing::BoundsField kBoundsFields[4] = {BoardEditing::BoundsField::x,
                                                        BoardEditing::BoundsField::y,
                                                        BoardEditing::BoundsField::width,
                                                        BoardEditing::BoundsField::height};
// Used for the visible label and for the field's object name, such as "bounds-X". They are not
// translated.
constexpr const char *kBoundsNames[4] = {"X", "Y", "W", "H"};

QLabel *caption(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(Theme::css("color: {secondaryText};"));
    return label;
}

// Wraps, unlike caption(), because it carries whole sentences in a narrow column.
QLabel *hint(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(Theme::css("color: {secondaryText}; font-size: 9pt;"));
    return label;
}

// Draws a shape as a small icon for the shape list, using the same outline function for each
// shape.
QIcon shapeSymbol(ButtonShape shape)
{
    QPixmap pixmap(36, 36);
    // Set before painting starts, so the 36 pixels count as 18 units and the icon stays sharp on
    // dense screens. The 15 by 11 outline at (1.5, 3.5) then leaves 1.5 units left and right and
    // 3.5 above and below.
    pixmap.setDevicePixelRatio(2);
    // A new pixmap has undefined content, so it is cleared before the outline is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::text);
    painter.drawPath(buttonOutline(shape, QRectF(1.5, 3.5, 15, 11)));
    return QIcon(pixmap);
}

double boundsValue(const QRectF &bounds, BoardEditing::BoundsField field)
{
    switch (field) {
    case BoardEditing::BoundsField::x:
        return bounds.x();
    case BoardEditing::BoundsField::y:
        return bounds.y();
    case BoardEditing::BoundsField::width:
        return bounds.width();
    case BoardEditing::BoundsField::height:
        return bounds.height();
    }
    // Reached only by a value outside the four enumerators.
    return 0;
}

// One decimal with a point in every language: 1500 ms gives "1.5", 5000 ms gives "5.0".
QString secondsText(milliseconds time)
{
    return QString::number(static_cast<double>(time.count()) / 1000.0, 'f', 1);
}

} // namespace

// The id stays the same for the widget's whole life; another selection gets another widget. The
// three build steps create the sections that the layout then takes, and the final refresh() adds
// the behaviour body.
ButtonProperties::ButtonProperties(Workspace &workspace,
                                   Settings &settings,
                                   QString buttonId,
                                   QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
    , m_buttonId(std::move(buttonId))
{
    setObjectName(QStringLiteral("button-properties"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    buildParameters();
    buildAppearance();
    buildBehaviour();
    layout->addWidget(m_parameters);
    layout->addWidget(m_appearance);
    layout->addWidget(m_behaviour);
    // Texts change with the language only; refresh() runs on every edit of the board.
    connect(&m_settings, &Settings::localeChanged, this, [this] {
        // Both calls are needed: retranslate() covers the fixed captions, while the behaviour body
        // and the time captions get their texts through refresh().
        retranslate();
        refresh();
    });
    retranslate();
    refresh();
}

// Looks the button up on each call and returns null once the board no longer has it. The pointer
// leads into the board, so it should not be kept across an edit.
const ButtonDef *ButtonProperties::button() const
{
    return findButton(m_workspace.board(), m_buttonId);
}

// Edits by id rather than through the pointer from button(), so the workspace makes the change and
// handlers need no lookup of their own.
void ButtonProperties::edit(const std::function<void(ButtonDef &)> &change)
{
    m_workspace.editButton(m_buttonId, change);
}

void ButtonProperties::buildParameters()
{
    m_parameters = new EditorSection(this);
    m_duplicate = new QToolButton;
    m_duplicate->setObjectName(QStringLiteral("duplicate-button"));
    m_duplicate->setIcon(Icons::icon(Icons::duplicate(), Theme::text, 16));
    m_duplicate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_parameters->setTitleControl(m_duplicate);
    // Acts on the workspace's selection, not on m_buttonId. The two agree because the panel
    // replaces this widget when the selection changes.
    connect(m_duplicate, &QToolButton::clicked, &m_workspace, &Workspace::duplicateSelectedButton);

    QVBoxLayout *body = m_parameters->body();
    m_nameLabel = caption(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("button-name"));
    // Typing only; the setText() in refresh() does not come back as an edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        edit([&text](ButtonDef &b) { b.name = text; });
    });
    body->addWidget(m_nameLabel);
    body->addWidget(m_name);

    m_typeLabel = caption(this);
    body->addWidget(m_typeLabel);
    auto *types = new QHBoxLayout;
    types->setSpacing(6);
    // Each entry carries the address of a member pointer, so one loop builds and stores both
    // buttons. Note that m_typeLabel is the caption above them, while m_typeLabelChoice is the
    // button for the descriptor kind.
    for (auto [choice, kind, name] :
         {std::tuple{&m_typeTag, ButtonKind::category, "type-tag"},
          std::tuple{&m_typeLabelChoice, ButtonKind::descriptor, "type-label"}}) {
        auto *typeButton = new QPushButton(this);
        typeButton->setObjectName(QString::fromLatin1(name));
        typeButton->setCheckable(true);
        typeButton->setStyleSheet(
            Theme::css("QPushButton:checked { background: {picked}; border-color: {accent}; }"));
        // clicked is not emitted by setChecked(), so refresh() can set both buttons without
        // changing the kind. Nothing groups the two; it is refresh() that makes exactly the one
        // matching the kind checked.
        connect(typeButton, &QPushButton::clicked, this, [this, kind] {
            edit([kind](ButtonDef &b) { b.kind = kind; });
        });
        types->addWidget(typeButton, 1);
        *choice = typeButton;
    }
    body->addLayout(types);

    m_shortcutLabel = caption(this);
    body->addWidget(m_shortcutLabel);
    auto *shortcutRow = new QHBoxLayout;
    shortcutRow->setSpacing(6);
    // Created before the connections below, since it receives the clear button's click and reports
    // its own capture state.
    m_shortcut = new ShortcutField(m_workspace, m_buttonId, m_settings, this);
    m_clearShortcut = new QPushButton(this);
    m_clearShortcut->setObjectName(QStringLiteral("clear-shortcut"));
    connect(m_clearShortcut, &QPushButton::clicked, m_shortcut, &ShortcutField::clearShortcut);
    // A capture can change its message without any edit of the board, so this signal brings the
    // message up to date.
    connect(m_shortcut, &ShortcutField::captureChanged, this, &ButtonProperties::refresh);
    shortcutRow->addWidget(m_shortcut, 1);
    shortcutRow->addWidget(m_clearShortcut);
    body->addLayout(shortcutRow);
    // Hidden by refresh() while the capture has no message, so it takes no room in the section.
    m_keyMessage = new QLabel(this);
    m_keyMessage->setObjectName(QStringLiteral("key-message"));
    m_keyMessage->setWordWrap(true);
    m_keyMessage->setStyleSheet(QStringLiteral("color: #E0A84A;"));
    body->addWidget(m_keyMessage);
}

void ButtonProperties::buildAppearance()
{
    m_appearance = new EditorSection(this);
    QVBoxLayout *body = m_appearance->body();

    m_fontLabel = caption(this);
    m_fonts = new FontTiles(this);
    m_fonts->setObjectName(QStringLiteral("font-tiles"));
    connect(m_fonts, &FontTiles::picked, this, [this](FontPreset font) {
        edit([font](ButtonDef &b) { b.font = font; });
    });
    body->addWidget(m_fontLabel);
    body->addWidget(m_fonts);

    m_colorLabel = caption(this);
    m_colors = new ColorChooser(kButtonPalette, this);
    m_colors->setObjectName(QStringLiteral("button-colors"));
    connect(m_colors, &ColorChooser::picked, this, [this](Argb colour) {
        edit([colour](ButtonDef &b) { b.color = colour; });
    });
    body->addWidget(m_colorLabel);
    body->addWidget(m_colors);

    m_shapeLabel = caption(this);
    m_shape = new QComboBox(this);
    m_shape->setObjectName(QStringLiteral("button-shape"));
    WheelGuard::protect(m_shape);
    // Items get only an icon and the enum value here. retranslate() names them by index from
    // kShapeNames, so that table must follow the order of this one and be at least as long.
    for (const auto &[shape, name] : EnumNames<ButtonShape>::table)
        m_shape->addItem(shapeSymbol(shape), QString(), static_cast<int>(shape));
    // activated reports a choice by the user only; setCurrentIndex() in refresh() does not emit
    // it. The shape is read from the item's data, so it does not depend on the row number.
    connect(m_shape, &QComboBox::activated, this, [this](int index) {
        const auto shape = static_cast<ButtonShape>(m_shape->itemData(index).toInt());
        edit([shape](ButtonDef &b) { b.shape = shape; });
    });
    body->addWidget(m_shapeLabel);
    body->addWidget(m_shape);

    m_positionLabel = caption(this);
    body->addWidget(m_positionLabel);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Two label and field pairs per row: X (i = 0) takes columns 0 and 1 of row 0, Y columns 2 and
    // 3, and H (i = 3) columns 2 and 3 of row 1.
    for (int i = 0; i < 4; ++i) {
        auto *name = new QLabel(QString::fromLatin1(kBoundsNames[i]), this);
        name->setStyleSheet(Theme::css("color: {secondaryText};"));
        auto *field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("bounds-") + QString::fromLatin1(kBoundsNames[i]));
        const BoardEditing::BoundsField which = kBoundsFields[i];
        // Runs at each keystroke, so typing 120 applies 1, then 12, then 120. The field keeps the
        // typed text meanwhile because refresh() skips it while it has focus.
        connect(field, &QLineEdit::textEdited, this, [this, which](const QString &text) {
            bool isNumber = false;
            const double value = text.trimmed().toDouble(&isNumber);
            if (!isNumber || !std::isfinite(value))
                return;
            // Replaces one side and passes the result through withField(), whose outcome can
            // differ from the typed number.
            edit([which, value](ButtonDef &b) {
                b.bounds = BoardEditing::withField(b.bounds, which, value);
            });
        });
        // Once the field is left it shows what the button took (40 for a typed 10).
        connect(field, &QLineEdit::editingFinished, this, &ButtonProperties::refresh);
        grid->addWidget(name, i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
        m_bounds[i] = field;
    }
    // Columns 1 and 3 hold the fields; they share the spare width and the labels stay narrow.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    body->addLayout(grid);
}

// Creates the frame only. The content depends on the button, so the first refresh() supplies it.
void ButtonProperties::buildBehaviour()
{
    m_behaviour = new EditorSection(this);
}

// Describes the wanted body as a string and rebuilds only if that differs from the last one. For a
// continuous tag with another tag "b2" named Goal ticked, the string is the language code followed
// by "|tag|manual|b2=Goal+". Times are left out on purpose of the comparison: dragging a slider
// changes them constantly, and a rebuild would destroy the slider under the mouse.
void ButtonProperties::rebuildBehaviourBody(const ButtonDef &b)
{
    const Language language = m_settings.locale();
    const bool isTag = b.kind == ButtonKind::category;
    // Both conditions matter: a descriptor whose mode is manual still counts as "|label|auto".
    const bool continuous = isTag && b.mode == CaptureMode::manual;
    QString shape
        = languageCode(language) + (isTag ? "|tag" : "|label") + (continuous ? "|manual" : "|auto");
    // Only a continuous tag has candidates. The pointers lead into the board and are good for this
    // call only.
    const auto candidates = continuous ? ExclusionGroups::candidates(m_workspace.board(), b)
                                       : std::vector<const ButtonDef *>{};
    // Name and tick are part of the string because the checkboxes show them: renaming another tag
    // or changing its tick leads to new rows.
    for (const ButtonDef *other : candidates)
        shape += '|' + other->id + '=' + other->name
                 + (ExclusionGroups::isTicked(b, *other) ? "+" : "-");
    if (shape == m_behaviourShape)
        return;
    m_behaviourShape = shape;

    // The old body may hold the checkbox whose signal brought us here: it goes once that is done.
    if (m_behaviourBody) {
        // Hidden at once, because deletion waits for the event loop and the old body would
        // otherwise show beside the new one.
        m_behaviourBody->hide();
        m_behaviourBody->deleteLater();
    }
    m_behaviourBody = new QWidget(m_behaviour);
    // These pointed into the old body. refreshTimes() uses null to tell which controls exist, so
    // one left set would lead to a deleted widget.
    m_continuous = nullptr;
    m_autoAdd = nullptr;
    m_beforeSlider = nullptr;
    m_rangeSlider = nullptr;
    m_beforeCaption = nullptr;
    m_afterCaption = nullptr;
    auto *body = new QVBoxLayout(m_behaviourBody);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    m_behaviour->body()->addWidget(m_behaviourBody);

    // A descriptor has no times, so this branch ends early and the time pointers stay null.
    if (!isTag) {
        m_autoAdd = new QCheckBox(T::autoAdd.in(language), m_behaviourBody);
        m_autoAdd->setObjectName(QStringLiteral("auto-add"));
        // Set before the connection is made, so showing the stored value does not count as an
        // edit. The other checkboxes below follow the same order.
        m_autoAdd->setChecked(b.autoAdd);
        connect(m_autoAdd, &QCheckBox::toggled, this, [this](bool on) {
            edit([on](ButtonDef &button) { button.autoAdd = on; });
        });
        auto *note = hint(m_behaviourBody);
        note->setText(T::autoAddHint.in(language));
        body->addWidget(m_autoAdd);
        body->addWidget(note);
        return;
    }

    m_continuous = new QCheckBox(T::continuousMode.in(language), m_behaviourBody);
    m_continuous->setObjectName(QStringLiteral("continuous-mode"));
    m_continuous->setChecked(continuous);
    // The new mode changes "manual" to "auto" in the string or back, so the next refresh() swaps
    // the controls below this box.
    connect(m_continuous, &QCheckBox::toggled, this, [this](bool on) {
        edit([on](ButtonDef &button) {
            button.mode = on ? CaptureMode::manual : CaptureMode::automatic;
        });
    });
    body->addWidget(m_continuous);
    auto *timeLabel = caption(m_behaviourBody);
    timeLabel->setText(T::time.in(language));
    body->addWidget(timeLabel);

    // Shared by both modes: above the slider in continuous mode, in a row with the after caption
    // otherwise.
    m_beforeCaption = new QLabel(m_behaviourBody);
    m_beforeCaption->setObjectName(QStringLiteral("before-caption"));
    if (continuous) {
        m_beforeSlider = new QSlider(Qt::Horizontal, m_behaviourBody);
        m_beforeSlider->setObjectName(QStringLiteral("before-slider"));
        m_beforeSlider->setRange(0, ButtonTimes::kContinuousSteps);
        WheelGuard::protect(m_beforeSlider);
        // Starts at 0; refresh() sets the stored time right after the rebuild. valueChanged fires
        // for code as well as for the user, so refreshTimes() has to block it.
        connect(m_beforeSlider, &QSlider::valueChanged, this, [this](int position) {
            edit([position](ButtonDef &button) {
                button.preMs = ButtonTimes::fromContinuousPosition(position);
            });
        });
        body->addWidget(m_beforeCaption);
        body->addWidget(m_beforeSlider);
        auto *note = hint(m_behaviourBody);
        note->setText(T::continuousHint.in(language));
        body->addWidget(note);

        auto *groups = caption(m_behaviourBody);
        groups->setText(T::tagsToDeactivate.in(language));
        body->addWidget(groups);
        // Says that there is nothing to choose, rather than leaving the heading with no rows under
        // it.
        if (candidates.empty()) {
            auto *none = hint(m_behaviourBody);
            none->setText(T::noResults.in(language));
            body->addWidget(none);
        }
        for (const ButtonDef *other : candidates) {
            auto *tick = new QCheckBox(other->name, m_behaviourBody);
            tick->setObjectName(QStringLiteral("exclude-") + other->id);
            tick->setChecked(ExclusionGroups::isTicked(b, *other));
            // The handler outlives `other`, so it keeps a copy of the id and not the pointer.
            const QString otherId = other->id;
            connect(tick, &QCheckBox::toggled, this, [this, otherId](bool on) {
                // Works on the whole board, since exclusion concerns more than one button. Ticking
                // names both buttons, unticking names this one alone, so it is not undone pair by
                // pair. Other rows whose tick differs afterwards show it through the "+" and "-"
                // in the string.
                m_workspace.editButtons([&](Board &board) {
                    if (on)
                        ExclusionGroups::tick(board, m_buttonId, otherId);
                    else
                        ExclusionGroups::untick(board, m_buttonId);
                });
            });
            body->addWidget(tick);
        }
    } else {
        // An automatic tag has a time on each side of the press, so one slider with two ends sets
        // both.
        m_rangeSlider
            = new RangeSlider(ButtonTimes::kRangeMin, ButtonTimes::kRangeMax, m_behaviourBody);
        m_rangeSlider->setObjectName(QStringLiteral("time-range"));
        // Each move writes both times, even if only one end was dragged.
        connect(m_rangeSlider, &RangeSlider::moved, this, [this](int left, int right) {
            edit([left, right](ButtonDef &button) {
                button.preMs = ButtonTimes::preFromRangeLeft(left);
                button.postMs = ButtonTimes::postFromRangeRight(right);
            });
        });
        m_afterCaption = new QLabel(m_behaviourBody);
        m_afterCaption->setObjectName(QStringLiteral("after-caption"));
        auto *captions = new QHBoxLayout;
        captions->addWidget(m_beforeCaption);
        captions->addStretch(1);
        captions->addWidget(m_afterCaption);
        body->addLayout(captions);
        body->addWidget(m_rangeSlider);
    }
}

// Updates whichever time controls the current body has: none for a descriptor, caption and slider
// for a continuous tag, two captions and the range slider for an automatic one.
void ButtonProperties::refreshTimes(const ButtonDef &b)
{
    const Language language = m_settings.locale();
    // The captions use the values from shown(), whereas the sliders below convert the stored times
    // themselves.
    const milliseconds pre = ButtonTimes::shown(b.preMs);
    const milliseconds post = ButtonTimes::shown(b.postMs);
    if (m_beforeCaption) {
        // Nothing before the press reads 0.0s, not -0.0s.
        QString before = T::before.in(language);
        // The minus sign is part of the translated text, directly before the placeholder, so it
        // has to go before the number is filled in.
        if (pre == milliseconds{0})
            before.replace(QStringLiteral("-{seconds}"), QStringLiteral("{seconds}"));
        m_beforeCaption->setText(fillPlaceholders(before, {{"seconds", secondsText(pre)}}));
    }
    if (m_afterCaption)
        m_afterCaption->setText(
            fillPlaceholders(T::after.in(language), {{"seconds", secondsText(post)}}));
    if (m_beforeSlider) {
        // Without this, setValue() would reach the valueChanged handler and write the time for
        // that position back to the button.
        const QSignalBlocker quiet(m_beforeSlider);
        m_beforeSlider->setValue(ButtonTimes::continuousPosition(b.preMs));
    }
    if (m_rangeSlider)
        m_rangeSlider->setValues(ButtonTimes::rangeLeftPosition(b.preMs),
                                 ButtonTimes::rangeRightPosition(b.postMs));
}

// Safe to call after the button has been removed, for instance while this widget waits for its
// deletion: it then changes nothing.
void ButtonProperties::refresh()
{
    const ButtonDef *b = button();
    if (!b)
        return;
    // A name being typed is left alone, since setText() would move the cursor to the end.
    if (!m_name->hasFocus() && m_name->text() != b->name)
        m_name->setText(b->name);
    m_typeTag->setChecked(b->kind == ButtonKind::category);
    m_typeLabelChoice->setChecked(b->kind == ButtonKind::descriptor);
    m_shortcut->update();
    // An empty message tests as false; it then clears the label and hides it. Otherwise it is
    // called with the language to get its text.
    const LocalText &message = m_shortcut->capture().message();
    m_keyMessage->setText(message ? message(m_settings.locale()) : QString());
    m_keyMessage->setVisible(static_cast<bool>(message));

    m_fonts->setCurrent(b->font);
    m_colors->setCurrent(b->color);
    // Looks the row up by the stored enum value, the counterpart of reading item data when the
    // user chooses.
    m_shape->setCurrentIndex(m_shape->findData(static_cast<int>(b->shape)));
    for (int i = 0; i < 4; ++i) {
        QLineEdit *field = m_bounds[i];
        // Rounds for display only: a width of 39.6 reads 40 while the board keeps 39.6. The
        // rounded text is set by code, so it is not taken as an edit.
        const QString shown
            = QString::number(std::lround(boundsValue(b->bounds, kBoundsFields[i])));
        if (!field->hasFocus() && field->text() != shown)
            field->setText(shown);
    }
    // Must come before refreshTimes(), which fills the controls that a rebuild has just created.
    rebuildBehaviourBody(*b);
    refreshTimes(*b);
}

// Covers the texts that do not depend on the button. The behaviour body is absent here because its
// texts are set when it is built, and the language code in its string forces a rebuild.
void ButtonProperties::retranslate()
{
    const Language language = m_settings.locale();
    m_parameters->setTitle(T::parameters.in(language));
    m_duplicate->setText(T::duplicate.in(language));
    m_nameLabel->setText(T::name.in(language));
    m_typeLabel->setText(T::type.in(language));
    m_typeTag->setText(T::typeTag.in(language));
    m_typeLabelChoice->setText(T::typeLabel.in(language));
    m_shortcutLabel->setText(T::shortcutKey.in(language));
    m_clearShortcut->setText(T::clearShortcut.in(language));
    m_appearance->setTitle(T::appearance.in(language));
    m_fontLabel->setText(T::fontStyle.in(language));
    m_colorLabel->setText(T::color.in(language));
    m_shapeLabel->setText(T::shape.in(language));
    // Changes the text only; each item keeps its icon and enum value, and the current choice
    // stays.
    for (int i = 0; i < m_shape->count(); ++i)
        m_shape->setItemText(i, T::kShapeNames[static_cast<std::size_t>(i)].in(language));
    m_positionLabel->setText(T::positionAndSize.in(language));
    m_behaviour->setTitle(T::behaviour.in(language));
}
