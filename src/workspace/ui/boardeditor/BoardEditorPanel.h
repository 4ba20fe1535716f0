#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ButtonProperties;
class ColorChooser;
class EditorSection;
class ElidedLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class Settings;
class Workspace;

// The panel right of the editing board: board files, the board's name and background, adding
// and removing buttons, and the properties of the selected button.
class BoardEditorPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    // The files the user picks; each returns an empty path when the user cancels. The native
    // dialogs unless a test answers for the user.
    struct FileChoices
    {
        std::function<QString()> exportPath;
        std::function<QString()> importPath;
        std::function<QString()> imagePath;
    };

    BoardEditorPanel(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    void setFileChoices(FileChoices choices) { m_choices = std::move(choices); }
    ButtonProperties *properties() const;
    QMenu *addMenu() const { return m_addMenu; }
    // Follows the workspace: the board's values and the properties of the selected button.
    void refresh();

private:
    QWidget *buildFileSection();
    QWidget *buildParameters();
    QWidget *buildBackground();
    void retranslate();
    void showBackgroundPath();
    void exportBoard();
    void importBoard();
    void chooseImage();

    Workspace &m_workspace;
    Settings &m_settings;
    FileChoices m_choices;

    EditorSection *m_files;
    QPushButton *m_import;
    QPushButton *m_export;
    EditorSection *m_parameters;
    QLabel *m_boardNameLabel;
    QLineEdit *m_boardName;
    QLabel *m_backgroundColorLabel;
    ColorChooser *m_backgroundColors;
    QPushButton *m_add;
    QMenu *m_addMenu;
    EditorSection *m_background;
    ElidedLabel *m_backgroundPath;
    QPushButton *m_chooseImage;
    QPushButton *m_clearBackground;
    QCheckBox *m_pitch;
    QPushButton *m_remove;
    QLabel *m_nothingSelected;
    QVBoxLayout *m_propertiesHolder;
    QPointer<ButtonProperties> m_properties;
};
