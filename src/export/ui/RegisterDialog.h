#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Settings;

// "Export as": the tag list as JSON text, selectable for copying. Nothing is written to disk.
class RegisterDialog : public QDialog
{
    Q_OBJECT
public:
    RegisterDialog(const QString &text, Settings &settings, QWidget *parent = nullptr);

    QString text() const;
    // A button before Close that writes the tag list another way.
    void addLeadingButton(QPushButton *button);

private:
    void retranslate();

    Settings &m_settings;
    QLabel *m_title;
    QPlainTextEdit *m_text;
    QPushButton *m_close;
    QHBoxLayout *m_buttons;
};
