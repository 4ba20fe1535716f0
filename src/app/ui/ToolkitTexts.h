#pragma once

#include "app/Tr.h"

#include <QObject>
#include <QTranslator>

class Settings;

// The toolkit's own texts (file dialogs, standard buttons, message boxes, the text fields' menu)
// follow the window's language: while it speaks Indonesian our translation of them is installed;
// the toolkit then retranslates what is open. Native dialogs speak the system's language.
class ToolkitTexts : public QObject
{
    Q_OBJECT
public:
    explicit ToolkitTexts(Settings &settings, QObject *parent = nullptr);
    ~ToolkitTexts() override;

private:
    void follow(Language language);

    QTranslator m_indonesian;
    bool m_installed = false;
};
