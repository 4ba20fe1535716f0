#pragma once

#include "app/Language.h"
#include "capture/CaptureDevices.h"
#include "capture/CaptureSource.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Record": where the recording comes from (a camera or capture card ffmpeg lists, or a network
// stream typed or picked from the recent ones), the picture size and frame rate a device offers,
// and the folder it goes to.
class RecordDialog : public QDialog
{
    Q_OBJECT
public:
    struct Start
    {
        bool fromDevice = false;
        QString deviceName;
        QString pictureSize;
        QString frameRate;
        QString address;
        QStringList recentAddresses;
        QString folder;
        // The match's video the recording replaces; empty without one.
        QString replacedVideo;
    };
    struct Choice
    {
        CaptureSource source;
        QString folder;
        // For the next time: what was picked, by name.
        QString deviceName;
    };

    RecordDialog(Start start, Language language, QWidget *parent = nullptr);

    // The devices, once ffmpeg has listed them; the dialog opens before.
    void setDevices(QList<CaptureDevice> devices);
    const std::optional<Choice> &choice() const { return m_choice; }

private:
    void enableFields();
    void showSizes();
    void confirm();
    void pickFolder();

    Start m_start;
    Language m_language;
    QList<CaptureDevice> m_devices;
    std::optional<Choice> m_choice;
    QRadioButton *m_fromDevice;
    QRadioButton *m_fromAddress;
    QComboBox *m_device;
    QComboBox *m_size;
    QComboBox *m_rate;
    QComboBox *m_address;
    QLineEdit *m_folder;
    QLabel *m_problem;
    QPushButton *m_confirm;
};
