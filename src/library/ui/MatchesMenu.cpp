/*
 * Puts the open match's name on a tool button and gives it a menu for new, recent and all matches.
 * The menu is rebuilt each time it is about to show, and takes the language and the recent rows as
 * they are then. `retranslate` covers the button alone, which can be in view at any time and so
 * follows the desk and the settings by signal.
 */
#include "library/ui/MatchesMenu.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "library/LibraryTexts.h"
#include "library/MatchDesk.h"
#include "library/ui/MatchDialog.h"

#include <QMenu>
#include <QToolButton>

namespace {
// Long names are cut so that the toolbar keeps its other buttons.
constexpr int kShownNameLength = 28;
} // namespace

MatchesMenu::MatchesMenu(QToolButton *button,
                         MatchDesk &desk,
                         Settings &settings,
                         std::function<void()> showAll)
    : QObject(button)
    , m_button(button)
    , m_menu(new QMenu(button))
    , m_desk(desk)
    , m_settings(settings)
    , m_showAll(std::move(showAll))
{
    m_menu->setObjectName(QStringLiteral("matches-menu-list"));
    m_button->setMenu(m_menu);
    // The whole button opens the menu at once, without a click action of its own.
    m_button->setPopupMode(QToolButton::InstantPopup);
    connect(m_menu, &QMenu::aboutToShow, this, &MatchesMenu::rebuild);
    connect(&m_desk, &MatchDesk::changed, this, &MatchesMenu::retranslate);
    connect(&m_settings, &Settings::localeChanged, this, &MatchesMenu::retranslate);
    // Filled once now, so the menu has entries before its first opening.
    rebuild();
    retranslate();
}

void MatchesMenu::retranslate()
{
    const Language language = m_settings.locale();
    const QString name = m_desk.openInfo().name;
    // A name of 30 characters becomes 27 and an ellipsis, 28 in all; the tooltip has it whole.
    m_button->setText(
        (name.size() > kShownNameLength ? name.left(kShownNameLength - 1) + QChar(0x2026) : name)
        + QStringLiteral("  ") + QChar(0x25BE));
    m_button->setToolTip(LibraryTexts::matchesMenu.in(language) + QStringLiteral(": ") + name);
}

void MatchesMenu::rebuild()
{
    const Language language = m_settings.locale();
    m_menu->clear();
    QAction *create = m_menu->addAction(LibraryTexts::newMatch.in(language) + QChar(0x2026));
    create->setObjectName(QStringLiteral("matches-new"));
    connect(create, &QAction::triggered, this, [this] {
        askForNewMatch(m_desk, m_settings, m_button->window());
    });
    const std::vector<LibraryRow> recent = m_desk.recentRows();
    if (!recent.empty()) {
        m_menu->addSection(LibraryTexts::recentMatches.in(language));
        for (std::size_t i = 0; i < recent.size(); ++i) {
            QAction *entry = m_menu->addAction(recent[i].info.name);
            entry->setObjectName(QStringLiteral("matches-recent-%1").arg(i));
            // The id is copied into the lambda, as `recent` ends with this function.
            connect(entry, &QAction::triggered, this, [this, id = recent[i].info.id] {
                startDetached(m_desk.open(id));
            });
        }
    }
    m_menu->addSeparator();
    QAction *all = m_menu->addAction(LibraryTexts::allMatches.in(language));
    all->setObjectName(QStringLiteral("matches-all"));
    connect(all, &QAction::triggered, this, [this] { m_showAll(); });
}
