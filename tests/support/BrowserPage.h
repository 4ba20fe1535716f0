#pragma once

#include <QJsonValue>
#include <QSize>
#include <QString>

// A page from the disk opened in the real (headless) Chromium, and what one JavaScript expression
// made of it once it had loaded; a promise is awaited.
struct BrowserAnswer
{
    bool ok = false;
    QJsonValue value;
    QString error;
};

BrowserAnswer askBrowser(const QString &page,
                         const QString &expression,
                         const QString &screenshot = {},
                         QSize size = {1280, 900});
