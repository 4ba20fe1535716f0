#pragma once

#include "app/Language.h"
#include "app/Result.h"
#include "app/TaskDeclaration.h"
#include "app/Tr.h"
#include "video/ReviewOptions.h"
#include "workspace/Changes.h"
#include "workspace/WorkspaceTab.h"
#include "workspace/keys/KeyRouter.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class BoardEditorPanel;
class BoardView;
class Player;
class TaggingArea;
class VideoColumn;
class ClipList;
class NoticeBar;
class Settings;
class StatsView;
class TagList;
class Workspace;

// The tagging page: tab bar, toolbar, the tab's body and the notice bar, around one Workspace.
// It is the workspace's keyboard focus node: keys no control consumed arrive here.
class WorkspacePage : public QWidget
{
    Q_OBJECT
public:
    WorkspacePage(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);
    ~WorkspacePage() override;

    Workspace &workspace() { return m_workspace; }
    BoardView *boardView() const;
    BoardEditorPanel *boardEditorPanel() const { return m_boardEditorPanel; }
    ClipList *clipList() const { return m_clipList; }
    TagList *tagList() const { return m_tagList; }
    KeyRouter &keyRouter() { return *m_router; }

    void showShortcuts();
    void showRegisterExport();
    // "Open video": the file dialog, then the open; nothing while a video is opening.
    void openVideo();
    // Turns on "Export clips" (toolbar, Ctrl+M and the clip list's picked bar), which then runs
    // `exportClips`.
    void enableClipExport(std::function<void()> exportClips);
    // Buttons that "Export as" shows beside the tag list, each writing the match another way; run
    // with the dialog as the parent of what they ask.
    struct RegisterSaveAction
    {
        const char *objectName;
        Tr label;
        std::function<void(QWidget *dialog)> run;
    };
    void addRegisterSaveAction(RegisterSaveAction action)
    {
        m_registerSaveActions.push_back(std::move(action));
    }
    // A button at the start of the tagging toolbar that looks like the others; its owner labels it.
    QToolButton *addLeadingToolButton(const char *objectName, const QString &glyph);
    // A button beside "Export clips", for what else is made of the clips.
    QToolButton *addExportToolButton(const char *objectName, const QString &glyph);
    // A button beside "Open video", for another way to have the match's video.
    QToolButton *addVideoToolButton(const char *objectName, const QString &glyph);
    // How the video plays back for review; taken by the next player made.
    void setReviewOptions(const ReviewOptions &options);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *buildTabBar();
    QWidget *buildToolbar();
    QWidget *buildTaggingBody();
    QToolButton *toolButton(const char *objectName, const QString &glyph);
    QToolButton *insertToolButton(int index, const char *objectName, const QString &glyph);
    void refresh(Changes changes);
    void retranslate();
    void refreshToolbar();
    void refreshBoardView();
    QWidget *buildBoardEditorBody();
    bool handleBoardEditorKey(const KeyPress &press);
    void refreshViewMenu(Language language);
    Result<std::unique_ptr<Player>> createShownPlayer();

    Workspace &m_workspace;
    Settings &m_settings;
    ReviewOptions m_reviewOptions;
    std::unique_ptr<KeyRouter> m_router;
    std::function<void()> m_exportClipsAction;
    std::vector<RegisterSaveAction> m_registerSaveActions;

    QToolButton *m_tabButtons[3];
    QToolButton *m_drawMode;
    QLabel *m_videoName;
    QStackedWidget *m_toolbars;
    QHBoxLayout *m_taggingTools;
    QLabel *m_boardHint;
    QLabel *m_statsHint;
    QToolButton *m_whistle;
    QToolButton *m_allOff;
    QToolButton *m_reset;
    QToolButton *m_viewMenuButton;
    QMenu *m_viewMenu;
    QToolButton *m_shortcuts;
    QToolButton *m_openVideo;
    QToolButton *m_exportClips;
    QToolButton *m_exportRegister;
    QStackedWidget *m_bodies;
    BoardView *m_editorBoardView;
    BoardEditorPanel *m_boardEditorPanel;
    TagList *m_tagList;
    ClipList *m_clipList;
    TaggingArea *m_taggingArea;
    VideoColumn *m_videoColumn;
    StatsView *m_statsView;
    NoticeBar *m_noticeBar;
};
