#pragma once

#include "app/Tr.h"

#include <QWidget>

#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;
class Settings;

// The window's one screen: a narrow rail with the product mark, a button per page and the
// language switch, and the page area that shows one page, with a banner above the technical test
// pages.
class Shell : public QWidget
{
    Q_OBJECT
public:
    struct Page
    {
        QWidget *widget;
        Tr title;
        Tr description;
        // The rail's button for the page.
        QString glyph{};
        // A technical test page: numbered on the rail, with a banner above it. The first page
        // never is.
        bool isTest = true;
    };

    Shell(Settings &settings, std::vector<Page> pages, int pageIndex, QWidget *parent = nullptr);

    int pageIndex() const { return m_index; }
    void showPage(int index);

private:
    void retranslate();
    // The page's number among the technical tests, from 1; 0 for the others.
    int testNumber(std::size_t index) const;

    Settings &m_settings;
    std::vector<Page> m_pages;
    int m_index = 0;
    QWidget *m_banner;
    QLabel *m_chip;
    QLabel *m_bannerTitle;
    QLabel *m_bannerDescription;
    QStackedWidget *m_stack;
    std::vector<QToolButton *> m_pageButtons;
};
