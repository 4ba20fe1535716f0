#pragma once

#include <QDialog>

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

private:
    void retranslate();

    Settings &m_settings;
    QLabel *m_title;
    QPlainTextEdit *m_text;
    QPushButton *m_close;
};
