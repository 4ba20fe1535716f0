#pragma once

#include "app/Tr.h"

#include <QObject>
#include <QTimer>

// The one-line notice bar of the workspace: a notice stays two seconds and a new one replaces it.
// Notices keep their text in both languages, so a language switch re-resolves what is shown.
class Notices : public QObject
{
    Q_OBJECT
public:
    static constexpr int kShownMs = 2000;

    explicit Notices(QObject *parent = nullptr);

    void show(LocalText text);
    void dismiss();
    bool isShown() const { return static_cast<bool>(m_current); }
    // Empty when nothing is shown.
    QString text(Language language) const { return m_current ? m_current(language) : QString(); }

signals:
    void changed();

private:
    LocalText m_current;
    QTimer m_timer;
};
