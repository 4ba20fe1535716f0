#pragma once

#include <QTimer>
#include <QWidget>

class Settings;

// Covers the video column while a video opens: a spinning ring, "Opening video...", the file's
// name and a hint that big files take a moment. It takes the pointer input meant for the column.
class OpeningOverlay : public QWidget
{
    Q_OBJECT
public:
    OpeningOverlay(Settings &settings, QWidget *parent);

    // Shows the overlay for this file name, or hides it for an empty one.
    void setFileName(const QString &fileName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Settings &m_settings;
    QString m_fileName;
    QTimer m_spin;
    int m_angle = 0;
};
