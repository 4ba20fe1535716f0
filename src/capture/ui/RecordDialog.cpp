/*
 * Asks where a recording comes from and where it goes, and hands the answers over as a Choice once
 * they pass the checks. The constructor fills the widgets from m_start and ends with an empty
 * device list, so the dialog works before setDevices() brings the real one. A new device leads to
 * showSizes() and a switch of source to enableFields(). Rows of the device box follow the order of
 * m_devices, so its current index is also the index into that list. The choice stays empty until
 * confirm() accepts.
 */
#include "capture/ui/RecordDialog.h"

#include "app/Platform.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/Theme.h"
#include "capture/CaptureTexts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Kept as text because each entry is the row's label, its data and what confirm() puts into the
// source.
const QStringList kFrameRates{
    QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("60")};

// A size of 1280 by 720 gives "1280x720". The remembered m_start.pictureSize is looked up among
// these texts, so a change of format here would stop it from matching.
QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

RecordDialog::RecordDialog(Start start, Language language, QWidget *parent)
    : QDialog(parent)
    , m_start(std::move(start))
    , m_language(language)
{
    using namespace CaptureTexts;
    setObjectName(QStringLiteral("record-dialog"));
    setWindowTitle(dialogTitle.in(language));
    setMinimumWidth(480);
    auto *column = new QVBoxLayout(this);

    m_fromDevice = new QRadioButton(fromDevice.in(language), this);
    m_fromDevice->setObjectName(QStringLiteral("record-from-device"));
    column->addWidget(m_fromDevice);
    auto *deviceForm = new QFormLayout;
    deviceForm->setContentsMargins(24, 0, 0, 8);
    m_device = new QComboBox(this);
    m_device->setObjectName(QStringLiteral("record-device"));
    m_device->setMinimumWidth(280);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("record-size"));
    m_rate = new QComboBox(this);
    m_rate->setObjectName(QStringLiteral("record-rate"));
    // This row's data is an empty string, which confirm() passes on as a frame rate left to the
    // device.
    m_rate->addItem(deviceChoice.in(language), QString());
    for (const QString &rate : kFrameRates)
        m_rate->addItem(rate, rate);
    // findData() gives -1 for a rate that is not listed, and max() turns that into row 0, the
    // device's own choice. "50" is found at row 3, as the device's choice comes before the rates.
    m_rate->setCurrentIndex(std::max(0, m_rate->findData(m_start.frameRate)));
    deviceForm->addRow(m_device);
    deviceForm->addRow(pictureSize.in(language), m_size);
    deviceForm->addRow(frameRate.in(language), m_rate);
    column->addLayout(deviceForm);

    m_fromAddress = new QRadioButton(fromAddress.in(language), this);
    m_fromAddress->setObjectName(QStringLiteral("record-from-address"));
    column->addWidget(m_fromAddress);
    m_address = new QComboBox(this);
    m_address->setObjectName(QStringLiteral("record-address"));
    m_address->setEditable(true);
    // Return in an editable box would otherwise add the typed text to the list of recent
    // addresses.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->addItems(m_start.recentAddresses);
    // Set after the items: adding the first one to an empty box selects it and puts its text into
    // the edit line.
    m_address->setEditText(m_start.address);
    m_address->lineEdit()->setPlaceholderText(addressHint.in(language));
    auto *addressRow = new QHBoxLayout;
    addressRow->setContentsMargins(24, 0, 0, 8);
    addressRow->addWidget(m_address, 1);
    column->addLayout(addressRow);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(folder.in(language), this));
    m_folder = new QLineEdit(m_start.folder, this);
    m_folder->setObjectName(QStringLiteral("record-folder"));
    folderRow->addWidget(m_folder, 1);
    auto *browseButton = new QPushButton(browse.in(language), this);
    browseButton->setObjectName(QStringLiteral("record-browse"));
    connect(browseButton, &QPushButton::clicked, this, &RecordDialog::pickFolder);
    folderRow->addWidget(browseButton);
    column->addLayout(folderRow);

    if (!m_start.replacedVideo.isEmpty()) {
        auto *replaces
            = new QLabel(fillPlaceholders(replacesVideo.in(language),
                                          {{"file", QFileInfo(m_start.replacedVideo).fileName()}}),
                         this);
        replaces->setObjectName(QStringLiteral("record-replaces"));
        replaces->setWordWrap(true);
        replaces->setStyleSheet(Theme::css("color: {secondaryText};"));
        column->addWidget(replaces);
    }
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("record-problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(Theme::css("color: {warning};"));
    column->addWidget(m_problem);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancelButton = new QPushButton(cancel.in(language), this);
    cancelButton->setObjectName(QStringLiteral("record-cancel"));
    // Qualified in full because the constructor's parameter is also called start and hides the
    // text of that name.
    m_confirm = new QPushButton(CaptureTexts::start.in(language), this);
    m_confirm->setObjectName(QStringLiteral("record-start"));
    m_confirm->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &RecordDialog::confirm);

    // One connection covers both directions: the radio buttons share a parent and exclude each
    // other, so this one toggles whenever the source changes. A problem shown for the other source
    // no longer applies then.
    connect(m_fromDevice, &QRadioButton::toggled, this, [this] {
        enableFields();
        m_problem->clear();
    });
    connect(m_device, &QComboBox::currentIndexChanged, this, &RecordDialog::showSizes);
    (m_start.fromDevice ? m_fromDevice : m_fromAddress)->setChecked(true);
    // Also sets which fields are enabled. When the dialog opens on the address, m_fromDevice was
    // never checked, so its toggled signal has not fired.
    setDevices({});
}

// Device fields need both the device source and at least one real device; the row saying there is
// none does not enable them.
void RecordDialog::enableFields()
{
    const bool device = m_fromDevice->isChecked();
    for (QWidget *field : std::initializer_list<QWidget *>{m_device, m_size, m_rate})
        field->setEnabled(device && !m_devices.isEmpty());
    m_address->setEnabled(!device);
}

// Can be called again with a new list: the box is rebuilt and the selection goes back to the
// remembered device, or to the first row when that one is not listed.
void RecordDialog::setDevices(QList<CaptureDevice> devices)
{
    m_devices = std::move(devices);
    // Clearing and filling move the current index, and each move would run showSizes() on a
    // half-filled box. It is called once at the end instead.
    const QSignalBlocker quiet(m_device);
    m_device->clear();
    // With this row the box has index 0 while m_devices is empty, which is why showSizes() and
    // confirm() check the index against the list.
    if (m_devices.isEmpty())
        m_device->addItem(CaptureTexts::noDevice.in(m_language));
    for (const CaptureDevice &device : m_devices)
        m_device->addItem(device.name);
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].name == m_start.deviceName)
            m_device->setCurrentIndex(i);
    }
    enableFields();
    showSizes();
}

// Rebuilds the sizes for the current device. Each call starts again from the remembered size, so a
// size picked for one device is not carried over to the next.
void RecordDialog::showSizes()
{
    m_size->clear();
    m_size->addItem(CaptureTexts::deviceChoice.in(m_language), QString());
    const int index = m_device->currentIndex();
    if (index < 0 || index >= m_devices.size())
        return;
    for (const QSize &size : m_devices[index].sizes)
        m_size->addItem(sizeText(size), sizeText(size));
    // A remembered size this device does not offer falls back to row 0, the device's own choice.
    m_size->setCurrentIndex(std::max(0, m_size->findData(m_start.pictureSize)));
}

void RecordDialog::pickFolder()
{
    FileQuestion question;
    question.title = CaptureTexts::folder.in(m_language);
    question.start = m_folder->text();
    question.objectName = "record-folder-dialog";
    const QString chosen = FileDialogs::folder(this, question, m_language);
    // An empty answer keeps the folder that was there.
    if (!chosen.isEmpty())
        m_folder->setText(chosen);
}

// Every early return leaves the dialog open and m_choice untouched, so a caller sees either a
// complete choice or none.
void RecordDialog::confirm()
{
    const QString folder = m_folder->text().trimmed();
    if (folder.isEmpty())
        return;
    Choice choice;
    choice.folder = folder;
    if (m_fromDevice->isChecked()) {
        const int index = m_device->currentIndex();
        if (index < 0 || index >= m_devices.size()) {
            m_problem->setText(CaptureTexts::noDevice.in(m_language));
            return;
        }
        choice.source.kind = CaptureSource::Kind::device;
        choice.source.format = Platform::captureDeviceFormat();
        choice.source.input = m_devices[index].input;
        // The first row of either box gives an empty string here, so size and rate can each be
        // left to the device.
        choice.source.pictureSize = m_size->currentData().toString();
        choice.source.frameRate = m_rate->currentData().toString();
        choice.deviceName = m_devices[index].name;
    } else {
        // What was typed counts, whether or not it is in the list. With an address, deviceName
        // stays empty.
        const auto address = captureAddress(m_address->currentText());
        if (!address) {
            m_problem->setText(CaptureTexts::notAnAddress.in(m_language));
            return;
        }
        choice.source = *address;
    }
    // Stored before accept(), which closes the dialog and emits accepted(): whoever reacts to that
    // can already read choice().
    m_choice = choice;
    accept();
}
