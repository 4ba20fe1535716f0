/*
 * Lays out a title, a read-only text box and a button row, and lets callers put further buttons
 * into that row. The widgets belong to the dialog, which deletes them with itself. The words of
 * the title and of Close are set in one method, run at the end of construction and again whenever
 * the settings report a new language; the text handed in is left as it came.
 */
#include "export/ui/RegisterDialog.h"

#include "app/Settings.h"
#include "app/Tr.h"
#include "app/ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr Tr kTitle{"Export as", "Ekspor sebagai"};
constexpr Tr kClose{"Close", "Tutup"};
} // namespace

RegisterDialog::RegisterDialog(const QString &text, Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("register-dialog"));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setFont(Theme::uiFont(12, true));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("register-text"));
    m_text->setReadOnly(true);
    m_text->setPlainText(text);
    m_text->setFixedSize(520, 380);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont mono = Theme::monoFont(8.6);
    mono.setPixelSize(12); // about 11.5 px; whole pixels keep the glyphs crisp
    m_text->setFont(mono);
    m_text->setStyleSheet(QStringLiteral("color: #B5B5BE;"));
    layout->addWidget(m_text);
    auto *row = new QHBoxLayout;
    m_buttons = row;
    row->addStretch();
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("register-close"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_close);
    layout->addLayout(row);
    connect(&m_settings, &Settings::localeChanged, this, &RegisterDialog::retranslate);
    // The title and Close were created without words, so this first call supplies them; it must
    // come after both exist.
    retranslate();
}

void RegisterDialog::addLeadingButton(QPushButton *button)
{
    button->setParent(this);
    // The row ends with the stretch and Close, so two from the end is just before the stretch:
    // index 0 for the first added button, 1 for the second. They stand at the left in the order
    // they were added.
    m_buttons->insertWidget(m_buttons->count() - 2, button);
}

QString RegisterDialog::text() const
{
    return m_text->toPlainText();
}

void RegisterDialog::retranslate()
{
    const Language language = m_settings.locale();
    setWindowTitle(kTitle.in(language));
    m_title->setText(kTitle.in(language));
    m_close->setText(kClose.in(language));
}
