/*
 * Lays out a rail of page buttons beside a stack of pages, and keeps buttons, stack, banner and
 * tooltips in step. One index runs through it all: m_pages, m_pageButtons and m_stack are filled
 * in the same order and not reordered afterwards. A click goes to showPage, which stores the
 * index, switches the stack and then calls retranslate for the words. A change of locale calls
 * retranslate alone, so the page stays where it is.
 */
#include "app/ui/Shell.h"

#include "app/Settings.h"
#include "app/ui/Icons.h"
#include "app/ui/LanguageSwitch.h"
#include "app/ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr Tr kTestChip{"TECHNICAL TEST {index}", "UJI TEKNIS {index}"};
constexpr int kRailWidth = 78;
} // namespace

// Settings is kept by reference and must outlive the shell. The pages are moved into m_pages, so
// the body reads that member and not the emptied parameter.
Shell::Shell(Settings &settings, std::vector<Page> pages, int pageIndex, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_pages(std::move(pages))
{
    setObjectName(QStringLiteral("shell"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *rail = new QWidget(this);
    rail->setObjectName(QStringLiteral("rail"));
    rail->setFixedWidth(kRailWidth);
    rail->setAttribute(Qt::WA_StyledBackground);
    // The #rail selector keeps this background and border off the labels and buttons inside the
    // rail.
    rail->setStyleSheet(
        Theme::css("#rail { background: #141417; border-right: 1px solid {divider}; }"));
    auto *railLayout = new QVBoxLayout(rail);
    railLayout->setContentsMargins(6, 14, 6, 12);
    auto *mark = new QLabel(Icons::mark(), rail);
    mark->setFont(Icons::font(30));
    mark->setAlignment(Qt::AlignCenter);
    mark->setStyleSheet(Theme::css("color: {accent};"));
    auto *name = new QLabel(QStringLiteral("Kavrin"), rail);
    name->setFont(Theme::uiFont(10, true));
    name->setAlignment(Qt::AlignCenter);
    railLayout->addWidget(mark);
    railLayout->addWidget(name);
    railLayout->addStretch();
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
        auto *button = new QToolButton(rail);
        button->setObjectName(QStringLiteral("page-button-%1").arg(i));
        button->setCheckable(true);
        // Buttons under one parent exclude each other, so showPage checks the new one and the old
        // one clears itself.
        button->setAutoExclusive(true);
        // A click leaves the keyboard focus alone; showPage then hands it to the page.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(Icons::icon(m_pages[i].glyph, Theme::text, 20));
        // With a first page, a test, an ordinary page and a test, the numbers are 0, 1, 0 and 2. A
        // 0 means no number under the icon and a lower button.
        const int number = testNumber(static_cast<std::size_t>(i));
        button->setText(number == 0 ? QString() : QString::number(number));
        button->setFixedSize(48, number == 0 ? 36 : 44);
        button->setStyleSheet(
            Theme::css("QToolButton { background: transparent; border: none; border-radius: 6px;"
                       " font-size: 8pt; color: {secondaryText}; }"
                       "QToolButton:hover { background: #24242A; }"
                       "QToolButton:checked { background: {picked}; color: {text}; }"));
        connect(button, &QToolButton::clicked, this, [this, i] { showPage(i); });
        railLayout->addWidget(button, 0, Qt::AlignHCenter);
        m_pageButtons.push_back(button);
    }
    railLayout->addSpacing(14);
    railLayout->addWidget(new LanguageSwitch(m_settings, rail), 0, Qt::AlignHCenter);
    layout->addWidget(rail);

    auto *area = new QWidget(this);
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    m_banner = new QWidget(area);
    auto *bannerLayout = new QHBoxLayout(m_banner);
    bannerLayout->setContentsMargins(14, 8, 14, 8);
    m_chip = new QLabel(m_banner);
    m_chip->setFont(Theme::uiFont(7.5, true));
    m_chip->setStyleSheet(
        Theme::css("background: {accent}; color: white; border-radius: 4px; padding: 2px 6px;"));
    m_bannerTitle = new QLabel(m_banner);
    m_bannerTitle->setFont(Theme::uiFont(11, true));
    m_bannerDescription = new QLabel(m_banner);
    m_bannerDescription->setStyleSheet(Theme::css("color: {secondaryText};"));
    bannerLayout->addWidget(m_chip);
    bannerLayout->addWidget(m_bannerTitle);
    bannerLayout->addWidget(m_bannerDescription, 1);
    areaLayout->addWidget(m_banner);
    m_stack = new QStackedWidget(area);
    // The stack takes over each page widget as its child, at the index the page has in m_pages.
    for (const Page &page : m_pages)
        m_stack->addWidget(page.widget);
    areaLayout->addWidget(m_stack, 1);
    layout->addWidget(area, 1);

    connect(&m_settings, &Settings::localeChanged, this, &Shell::retranslate);
    // Comes last, since it needs the filled stack, the buttons and the banner's labels.
    showPage(pageIndex);
}

void Shell::showPage(int index)
{
    // An index out of range goes to the nearest page: of four pages, 7 shows page 3 and -1 shows
    // page 0. There must be at least one page, or the upper limit falls below the lower.
    m_index = std::clamp(index, 0, static_cast<int>(m_pages.size()) - 1);
    m_stack->setCurrentIndex(m_index);
    // setChecked does not emit clicked, so this does not call showPage again.
    m_pageButtons.at(static_cast<std::size_t>(m_index))->setChecked(true);
    m_stack->currentWidget()->setFocus();
    retranslate();
}

int Shell::testNumber(std::size_t index) const
{
    // The first page is the program's own, whatever it says.
    if (index == 0 || !m_pages.at(index).isTest)
        return 0;
    // The range starts after the first page and ends one past index, so the page counts itself:
    // the first test gives 1, not 0.
    return static_cast<int>(std::count_if(m_pages.begin() + 1,
                                          m_pages.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                          [](const Page &page) { return page.isTest; }));
}

void Shell::retranslate()
{
    const Language language = m_settings.locale();
    const auto chip = [language](int number) {
        return fillPlaceholders(kTestChip.in(language), {{"index", QString::number(number)}});
    };
    const int shownTest = testNumber(static_cast<std::size_t>(m_index));
    // The labels below are filled for every page; hiding the banner keeps a chip numbered 0 out of
    // sight.
    m_banner->setVisible(shownTest != 0);
    const Page &page = m_pages.at(m_index);
    m_chip->setText(chip(shownTest));
    m_bannerTitle->setText(page.title.in(language));
    m_bannerDescription->setText(page.description.in(language));
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const QString title = m_pages[i].title.in(language);
        const int number = testNumber(i);
        // A test page's tooltip reads like "TECHNICAL TEST 2: " and its title, the others' just
        // the title.
        m_pageButtons[i]->setToolTip(number == 0 ? title
                                                 : chip(number) + QStringLiteral(": ") + title);
    }
}
