#pragma once

#include "board/ButtonDef.h"

#include <QWidget>

#include <array>

class EditorSection;
class ColorChooser;
class FontTiles;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;
class RangeSlider;
class Settings;
class ShortcutField;
class Workspace;

// The properties of the selected button. Made afresh for each selected button, so a capture in
// progress and its message end with the selection. Every change is applied to the button at once.
class ButtonProperties : public QWidget
{
    Q_OBJECT
public:
    ButtonProperties(Workspace &workspace,
                     Settings &settings,
                     QString buttonId,
                     QWidget *parent = nullptr);

    const QString &buttonId() const { return m_buttonId; }
    // Shows the button as it is now; a field being typed into keeps its text.
    void refresh();

private:
    void buildParameters();
    void buildAppearance();
    void buildBehaviour();
    void rebuildBehaviourBody(const ButtonDef &button);
    void refreshTimes(const ButtonDef &button);
    void retranslate();
    void edit(const std::function<void(ButtonDef &)> &change);
    const ButtonDef *button() const;

    Workspace &m_workspace;
    Settings &m_settings;
    QString m_buttonId;

    EditorSection *m_parameters;
    QToolButton *m_duplicate;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_typeLabel;
    QPushButton *m_typeTag;
    QPushButton *m_typeLabelChoice;
    QLabel *m_shortcutLabel;
    ShortcutField *m_shortcut;
    QPushButton *m_clearShortcut;
    QLabel *m_keyMessage;

    EditorSection *m_appearance;
    QLabel *m_fontLabel;
    FontTiles *m_fonts;
    QLabel *m_colorLabel;
    ColorChooser *m_colors;
    QLabel *m_shapeLabel;
    QComboBox *m_shape;
    QLabel *m_positionLabel;
    std::array<QLineEdit *, 4> m_bounds{};

    EditorSection *m_behaviour;
    QWidget *m_behaviourBody = nullptr;
    // What the behaviour body was built for; it is built again only when this changes.
    QString m_behaviourShape;
    QCheckBox *m_continuous = nullptr;
    QCheckBox *m_autoAdd = nullptr;
    QLabel *m_timeLabel = nullptr;
    QSlider *m_beforeSlider = nullptr;
    RangeSlider *m_rangeSlider = nullptr;
    QLabel *m_beforeCaption = nullptr;
    QLabel *m_afterCaption = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_exclusionLabel = nullptr;
};
