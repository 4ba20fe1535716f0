#pragma once

#include <QObject>

#include <functional>

class QMenu;
class QToolButton;
class MatchDesk;
class Settings;

// The tagging toolbar's match button: it names the open match, and its menu makes a new one,
// reopens one of the last five, or shows them all.
class MatchesMenu : public QObject
{
    Q_OBJECT
public:
    MatchesMenu(QToolButton *button,
                MatchDesk &desk,
                Settings &settings,
                std::function<void()> showAll);

private:
    void rebuild();
    void retranslate();

    QToolButton *m_button;
    QMenu *m_menu;
    MatchDesk &m_desk;
    Settings &m_settings;
    std::function<void()> m_showAll;
};
