// The tagging toolbar on a small laptop screen and in the longer language: its labels show whole
// or not at all (icons with the label in the tooltip); on a large screen every label shows.
#include "app/Settings.h"
#include "support/ProgramWindow.h"
#include "workspace/ui/WorkspacePage.h"

#include <QApplication>
#include <QToolButton>

namespace {

class SmallScreen : public ProgramWindow
{
protected:
    // The toolbar's buttons as they are drawn now.
    std::vector<QToolButton *> toolbarButtons()
    {
        std::vector<QToolButton *> buttons;
        for (QToolButton *button : program->taggingPage()
                                       .findChild<QWidget *>("toolbar")
                                       ->findChildren<QToolButton *>()) {
            if (button->isVisible())
                buttons.push_back(button);
        }
        return buttons;
    }
    void showAt(QSize size, Language language)
    {
        program->context().settings().chooseLocale(language);
        program->window().showNormal();
        program->window().resize(size);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(SmallScreen, ToolbarLabelsShowWholeOrAsIconsWithTheirTooltips)
{
    for (const Language language : {Language::en, Language::id}) {
        SCOPED_TRACE(language == Language::en ? "English" : "Indonesian");
        showAt({1024, 600}, language);
        const auto buttons = toolbarButtons();
        ASSERT_GE(buttons.size(), 8u);
        for (QToolButton *button : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_GE(button->width(), button->sizeHint().width()) << "nothing is cut";
            EXPECT_FALSE(button->toolTip().isEmpty()) << "an icon says what it does";
        }

        showAt({1600, 900}, language);
        for (QToolButton *button : toolbarButtons()) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "room to spare";
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
    }
}

} // namespace
