#pragma once

#include "app/Tr.h"

#include <QObject>
#include <QTimer>

#include <vector>

// What the workspace tells the analyst. A notice stays two seconds and a new one replaces it; a
// lasting notice stays until the analyst closes it; a warning stays as long as its cause and cannot
// be closed. All keep their text in both languages, so a language switch re-resolves what is shown.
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

    // Lasting notices add up, one sentence after another, until the analyst closes them.
    void showLasting(LocalText text);
    void closeLasting();
    bool hasLasting() const { return !m_lasting.empty(); }
    QString lastingText(Language language) const;

    // An empty text clears the warning.
    void setWarning(LocalText text);
    bool hasWarning() const { return static_cast<bool>(m_warning); }
    QString warningText(Language language) const
    {
        return m_warning ? m_warning(language) : QString();
    }

signals:
    void changed();

private:
    LocalText m_current;
    std::vector<LocalText> m_lasting;
    LocalText m_warning;
    QTimer m_timer;
};
