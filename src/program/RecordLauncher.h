#pragma once

#include "app/JsonStore.h"
#include "app/TaskDeclaration.h"
#include "capture/LiveRecording.h"

#include <QObject>

class QToolButton;
class Settings;
class WorkspacePage;

// "Record" on the tagging toolbar: the dialog, then the recording that is the match's video while
// it grows; the same button stops it. Its faults are said as the analyst tags: a source that
// dropped (until it is back), little disk left. At the start it offers to finish a recording
// that a crash or a kill cut short. The choices are remembered in `store`.
class RecordLauncher : public QObject
{
    Q_OBJECT
public:
    RecordLauncher(QToolButton *button,
                   WorkspacePage &page,
                   Settings &settings,
                   JsonStore store,
                   QString defaultFolder);

    LiveRecording &recording() { return m_live; }
    // A recording is starting, running or being finished into its MP4: it is the open match's.
    bool isBusy() const { return m_phase != Phase::idle; }
    // Asks whether to finish the match's video when it is a recording a crash left unfinished.
    QCoro::Task<void> offerToFinishLeftOver();

private:
    enum class Phase { idle, starting, recording, finishing };

    QCoro::Task<void> clicked();
    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    void setPhase(Phase phase);
    // Says how finishing a recording went; the button offers a new one.
    void tellFinished(const Result<QString, LiveRecording::Reason> &finished);
    void retranslate();

    QToolButton *m_button;
    WorkspacePage &m_page;
    Settings &m_settings;
    JsonStore m_store;
    QString m_defaultFolder;
    LiveRecording m_live;
    Phase m_phase = Phase::idle;
};
