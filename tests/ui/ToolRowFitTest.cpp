// A toolbar row short of room gives up its labels one button at a time, the least needed first:
// the rest keep theirs whole, and a label comes back only with room to spare.
#include "app/ui/ToolRowFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class ToolRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A row inside the window, as the toolbar is: the window sets its width.
        row = new QWidget(&window);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 2, 6, 2);
        layout->setSpacing(2);
        for (const char *name : {"clock", "reset", "record", "export"}) {
            auto *button = new QToolButton(row);
            button->setObjectName(QString::fromLatin1(name));
            button->setText(QStringLiteral("Label of ") + QString::fromLatin1(name));
            button->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaPlay));
            layout->addWidget(button);
        }
        // The clock's label goes after the others, Record's last; the others from the row's end.
        new ToolRowFit(row, {QStringLiteral("clock"), QStringLiteral("record")});
        window.resize(2000, 40);
        row->setGeometry(0, 0, 2000, 40);
        window.show();
        QApplication::processEvents();
        allLabels = row->layout()->sizeHint().width();
    }
    // The buttons that show their labels at `width`, once the row is laid out there.
    QString labelledAt(int width)
    {
        row->setGeometry(0, 0, width, 40);
        QApplication::processEvents();
        QStringList labelled;
        for (QToolButton *button : row->findChildren<QToolButton *>()) {
            EXPECT_GE(button->width(), button->sizeHint().width())
                << button->objectName().toStdString() << " is cut at " << width;
            if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                labelled << button->objectName();
        }
        return labelled.join(' ');
    }

    QWidget window;
    QWidget *row = nullptr;
    int allLabels = 0;
};

TEST_F(ToolRow, GivesUpLabelsOneAtATimeTheLeastNeededFirst)
{
    // Narrower and narrower: each step takes the next label in the order, never a needed one
    // before a less needed one, and every step of the order is seen on the way.
    const QStringList byRoom{
        "clock reset record export", "clock reset record", "clock record", "record", ""};
    QStringList seen;
    qsizetype step = 0;
    for (int width = allLabels; width >= 120; width -= 4) {
        const QString labelled = labelledAt(width);
        const qsizetype at = byRoom.indexOf(labelled);
        ASSERT_GE(at, step) << "at " << width << ": " << labelled.toStdString();
        step = at;
        if (!seen.contains(labelled))
            seen << labelled;
    }
    EXPECT_EQ(seen, byRoom);
    EXPECT_EQ(labelledAt(allLabels - 1).toStdString(), "clock reset record") << "one pixel short";

    // Wider again: a label comes back only with room to spare, so a width at the limit does not
    // flicker.
    EXPECT_EQ(labelledAt(allLabels).toStdString(), "clock reset record");
    EXPECT_EQ(labelledAt(allLabels + 12).toStdString(), "clock reset record export");
}

} // namespace
