#pragma once

#include "techtest/Verdict.h"

#include <QWidget>

#include <functional>

class ElidedLabel;
class QLabel;
class QListWidget;
class QPushButton;
class QHBoxLayout;

// The pieces every technical test page is made of.

class QVBoxLayout;
class TestLog;
class VerdictBox;

// A small grey heading in capitals.
QLabel *testSectionHeading(QWidget *parent);

// The page's scrolling column with the test pages' margins, ready for its blocks.
QVBoxLayout *testPageColumn(QWidget *page);

// What closes every test page: the verdict, the log's heading and the log.
struct VerdictAndLog
{
    VerdictBox *verdict;
    QLabel *logHeading;
    TestLog *log;
};
VerdictAndLog addVerdictAndLog(QVBoxLayout *column, int logHeight);

// "Match file  [path or 'No file selected']  [Browse]  [extra]": the path is cut at its start so
// the file name stays in view.
class TestFileRow : public QWidget
{
    Q_OBJECT
public:
    explicit TestFileRow(QWidget *parent = nullptr);

    void setTexts(const QString &label, const QString &browse, const QString &noFile);
    void setPath(const QString &path);
    void addExtra(QWidget *control);

signals:
    void browseRequested();

private:
    void showPath();

    QLabel *m_label;
    ElidedLabel *m_path;
    QPushButton *m_browse;
    QHBoxLayout *m_layout;
    QString m_current;
    QString m_noFile;
};

// A measured figure: caption, a big monospaced value in its colour, a unit and a note.
class MetricTile : public QWidget
{
    Q_OBJECT
public:
    explicit MetricTile(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    // "--" until something was measured.
    void setValue(const QString &value, const QColor &colour, const QString &unit = {});
    void setNote(const QString &note);
    QString valueText() const;

private:
    QLabel *m_caption;
    QLabel *m_value;
    QLabel *m_unit;
    QLabel *m_note;
};

// The mark (PASS, FAIL, NOT RUN) in its colour beside the sentence that explains it.
class VerdictBox : public QWidget
{
    Q_OBJECT
public:
    explicit VerdictBox(QWidget *parent = nullptr);

    void setVerdict(VerdictState state, const QString &mark, const QString &message);
    QString markText() const;
    QString messageText() const;

private:
    QLabel *m_mark;
    QLabel *m_message;
};

// A fixed-height box of log lines, newest at the bottom; the lines live here.
class TestLog : public QWidget
{
    Q_OBJECT
public:
    explicit TestLog(int height, QWidget *parent = nullptr);

    void append(const QStringList &lines);
    void append(const QString &line) { append(QStringList{line}); }
    // Shown while there are no lines.
    void setEmptyText(const QString &text);
    const QStringList &lines() const { return m_lines; }

private:
    void show();

    QListWidget *m_list;
    QStringList m_lines;
    QString m_empty;
};
