#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The button that was just pressed, held for a short flash on the board.
class FlashButton : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFlashMs = 180;

    explicit FlashButton(QObject *parent = nullptr);

    const QString &buttonId() const { return m_buttonId; } // empty: none
    // Shows the button and restarts the flash.
    void flash(const QString &buttonId);
    void stop();

signals:
    void changed();

private:
    QString m_buttonId;
    QTimer m_timer;
};
