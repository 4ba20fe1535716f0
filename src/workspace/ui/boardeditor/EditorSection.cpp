/*
 * Builds a title button above a body widget and ties the body's visibility to the button's checked
 * state. That state is the only record of the fold: toggling the button runs showFold(), which
 * shows or hides the body and turns the arrow. The section's content goes into the layout that
 * body() returns.
 */
#include "workspace/ui/boardeditor/EditorSection.h"

#include "app/ui/Icons.h"
#include "app/ui/Theme.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

EditorSection::EditorSection(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(6);

    m_titleRow = new QWidget(this);
    auto *row = new QHBoxLayout(m_titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new QToolButton(m_titleRow);
    m_title->setObjectName(QStringLiteral("section-title"));
    m_title->setCheckable(true);
    m_title->setChecked(true);
    m_title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_title->setFont(Theme::uiFont(10, true));
    m_title->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; padding: 2px 0; text-align: left; }"
        "QToolButton:hover { color: #FFFFFF; }"));
    m_title->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_title, 1, Qt::AlignLeft);
    layout->addWidget(m_titleRow);

    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(8);
    layout->addWidget(m_body);

    connect(m_title, &QToolButton::toggled, this, &EditorSection::showFold);
    // The button was checked before the signal was connected, so the first arrow and visibility
    // are set by this direct call.
    showFold();
}

void EditorSection::setTitle(const QString &title)
{
    m_title->setText(title);
}

void EditorSection::setTitleControl(QWidget *control)
{
    // The row becomes the control's parent and so its owner. The title's stretch of 1 takes the
    // spare width, which keeps the control at the right end.
    control->setParent(m_titleRow);
    m_titleRow->layout()->addWidget(control);
}

void EditorSection::showFold()
{
    const bool open = m_title->isChecked();
    m_body->setVisible(open);
    m_title->setIcon(
        Icons::icon(open ? Icons::chevronDown() : Icons::chevronRight(), Theme::secondaryText, 16));
}
