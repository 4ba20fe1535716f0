#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// A foldable section of the board editor: a title row with a fold arrow (a click on it folds or
// unfolds the body) and room for one more control at its right end.
class EditorSection : public QWidget
{
    Q_OBJECT
public:
    explicit EditorSection(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setTitleControl(QWidget *control);
    QVBoxLayout *body() const { return m_bodyLayout; }

private:
    void showFold();

    QToolButton *m_title;
    QWidget *m_titleRow;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
};
