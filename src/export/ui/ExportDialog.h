#pragma once

#include "app/JsonStore.h"
#include "app/Language.h"
#include "export/ClipExporter.h"
#include "export/NameEditorState.h"

#include <QDialog>

#include <functional>
#include <optional>

class ElidedLabel;
class QCheckBox;
class NameEditor;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class Settings;

// "Export clips": the clips, the output folder, the cut mode and the file-name pattern; "Start
// export" cuts them one after another and writes clips.json and tags.xlsx beside them.
class ExportDialog : public QDialog
{
    Q_OBJECT
public:
    struct Input
    {
        QString videoPath;
        std::vector<ExportItem> items;
        QString ffmpeg = QStringLiteral("ffmpeg");
        QString defaultFolder;
        NameEditorState::LabelButtons labelButtons;
        // The report page of the clips; without it the dialog offers no report.
        ExportReportWriter writeReport;
        // For a video still being recorded: how much of it is written.
        RecordedUpTo recordedUpTo;
    };

    ExportDialog(Input input,
                 Settings &settings,
                 JsonStore patternStore,
                 QWidget *parent = nullptr);
    ~ExportDialog() override;

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    int crf() const { return m_crf; }
    bool isRunning() const { return m_running; }
    bool isDone() const { return m_done; }
    // After a run that could not start cutting, Start is offered again.
    bool canStartAgain() const;
    const std::vector<CutResult> &results() const { return m_results; }
    QString statusText() const;

    void startExport();
    void chooseFolder();
    // Close, or while running Cancel: the clip being cut is finished and the run stops there; a
    // second Cancel ends that cut at once.
    void reject() override;

private:
    void buildRows();
    void refresh();
    void retranslate();
    void savePattern();
    // The end line: green only when every clip was cut, red when none was.
    void showOutcome(Language language);
    void openFolder();
    QCoro::Task<void> run();

    Input m_input;
    Settings &m_settings;
    JsonStore m_patternStore;
    NameEditorState m_names;
    QString m_folder;
    bool m_streamCopy = false;
    int m_crf = FfmpegCutter::kDefaultCrf;
    bool m_running = false;
    bool m_done = false;
    bool m_cancelRequested = false;
    CutStop *m_stop;
    bool m_folderNotOpened = false;
    // The report page the last run wrote; whether writing it failed.
    QString m_reportPage;
    bool m_reportFailed = false;
    std::vector<CutResult> m_results;
    ClipExportOutcome::Problem m_problem = ClipExportOutcome::Problem::none;
    bool m_diskFull = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QLabel *m_title;
    QLabel *m_count;
    QLabel *m_folderLabel;
    ElidedLabel *m_folderText;
    QPushButton *m_chooseFolder;
    QRadioButton *m_exact;
    QRadioButton *m_copy;
    QLineEdit *m_crfField;
    NameEditor *m_nameEditor;
    QTreeWidget *m_rows;
    QProgressBar *m_progress;
    QLabel *m_status;
    QLabel *m_sheetNote;
    QCheckBox *m_withReport;
    // The last lines ffmpeg wrote for the first clip that failed.
    QLabel *m_failureLog;
    QPushButton *m_copyLog;
    QPushButton *m_openFolder;
    QPushButton *m_cancelClose;
    QPushButton *m_start;
};
