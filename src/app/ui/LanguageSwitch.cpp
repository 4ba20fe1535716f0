/*
 * Shows one button for each of the two languages and passes clicks to Settings. A button does not
 * change its own look: chooseLocale() signals the change, and refresh() then restyles both from
 * Settings::locale(). A change made elsewhere shows here the same way.
 */
#include "app/ui/LanguageSwitch.h"

#include "app/Settings.h"
#include "app/ui/Theme.h"

#include <QHBoxLayout>
#include <QToolButton>

LanguageSwitch::LanguageSwitch(Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto make = [&](Language language, const char *tooltip) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("lang.") + languageCode(language));
        button->setText(languageCode(language).toUpper());
        button->setToolTip(QString::fromLatin1(tooltip));
        button->setFont(Theme::uiFont(8, true));
        button->setFixedSize(30, 22);
        // Neither a click nor the Tab key moves the keyboard focus here, so the widget being
        // worked in keeps it.
        button->setFocusPolicy(Qt::NoFocus);
        // language is captured by value because the handler runs after make() has returned. A
        // click on the current language ends in chooseLocale() without a signal.
        connect(button, &QToolButton::clicked, this, [this, language] {
            m_settings.chooseLocale(language);
        });
        layout->addWidget(button);
        return button;
    };
    m_indonesian = make(Language::id, "Indonesia");
    m_english = make(Language::en, "English");
    connect(&m_settings, &Settings::localeChanged, this, &LanguageSwitch::refresh);
    // No signal has come yet, so the first styling is asked for here, once both buttons that
    // refresh() touches exist.
    refresh();
}

void LanguageSwitch::refresh()
{
    for (auto [button, language] :
         {std::pair{m_indonesian, Language::id}, std::pair{m_english, Language::en}}) {
        const bool current = m_settings.locale() == language;
        button->setStyleSheet(
            current ? Theme::css("QToolButton { background: {accent}; color: white; border: none;"
                                 " border-radius: 4px; padding: 0; }")
                    : Theme::css("QToolButton { background: {control}; color: {secondaryText};"
                                 " border: none; border-radius: 4px; padding: 0; }"));
    }
}
