#pragma once

#include "app/Language.h"
#include "export/ExportItem.h"
#include "reel/PlaylistBook.h"
#include "reel/PlaylistCuts.h"

#include <QWidget>

class MatchRegister;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class OrderedList;
class QPushButton;

// The open match's playlists as the analyst shapes them: which one, its clips in order (dragged to
// reorder), and for the chosen clip its title, lead-in, lead-out and fade. Every change goes
// through the book, which writes it at once.
class PlaylistPanel : public QWidget
{
    Q_OBJECT
public:
    PlaylistPanel(PlaylistBook &book,
                  const MatchRegister &matchRegister,
                  std::vector<TagEventPtr> listedClips,
                  CutSource source,
                  QWidget *parent = nullptr);

    int currentPlaylist() const { return m_current; }
    void choosePlaylist(int index);
    // A new playlist of the listed clips, named by today's date.
    void newFromList();
    void setBusy(bool busy);
    void retranslate(Language language);

signals:
    // The playlist, its clips or a clip's settings changed; so may what a reel would hold.
    void changed();

private:
    void refreshPlaylists();
    void refreshEntries();
    void refreshEditor();
    // The name typed into the chooser, once Enter is pressed or it loses the keyboard.
    void renamePlaylist();
    void removePlaylist();
    void addListed();
    void removeClip();
    // Row `from` dragged (or moved by keys) to `to`.
    void moveEntry(int from, int to);
    void editEntry(const std::function<void(PlaylistEntry &)> &edit);
    std::vector<PlaylistEntry> entries() const;
    int currentEntry() const;
    QString defaultTitleOf(const TagEventPtr &clip) const;
    void showWriteProblem();

    PlaylistBook &m_book;
    const MatchRegister &m_register;
    std::vector<TagEventPtr> m_listed;
    // How the reel would cut each clip: the buttons' names, and the video's timing for lengths.
    CutSource m_source;
    Language m_language = Language::en;
    int m_current = -1;
    bool m_refreshing = false;

    QLabel *m_playlistLabel;
    QComboBox *m_playlists;
    QPushButton *m_new;
    QPushButton *m_remove;
    QLabel *m_empty;
    QWidget *m_body;
    OrderedList *m_entries;
    QLabel *m_dragHint;
    // The reel's running time: every clip of the playlist with its leads.
    QLabel *m_total;
    QPushButton *m_addListed;
    QLabel *m_titleLabel;
    QLineEdit *m_title;
    QLabel *m_leadInLabel;
    QDoubleSpinBox *m_leadIn;
    QLabel *m_leadOutLabel;
    QDoubleSpinBox *m_leadOut;
    QLabel *m_leadHint;
    QCheckBox *m_fade;
    QPushButton *m_removeClip;
    QLabel *m_problem;
};
