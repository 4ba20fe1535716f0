/*
 * Cuts a clip from a chosen file with ffmpeg, keeps the results and redraws the page from that
 * state. The number fields and the preset box write straight into members, which exportClip reads
 * when a button is pressed. exportClip raises m_busy, checks the asked range against the video's
 * length, runs the cutter, puts the result first in m_results and redraws. A refused range is kept
 * in m_refusal and outranks the stored results in the verdict. The constructor has to build the
 * widgets before retranslate and askVersion run, since both write into them.
 */
#include "techtest/ui/ClipExportTestPage.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/Theme.h"
#include "techtest/ClipExportCheck.h"
#include "techtest/FrameRateProbe.h"
#include "techtest/TechTestTexts.h"
#include "techtest/ui/TestBlocks.h"
#include "video/ui/PickVideoFile.h"

#include <QComboBox>
#include <QCoroTask>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace T = TechTestTexts;

namespace {
const QStringList kPresets{QStringLiteral("ultrafast"),
                           FfmpegCutter::defaultPreset(),
                           QStringLiteral("fast"),
                           QStringLiteral("medium"),
                           QStringLiteral("slow")};

QLineEdit *numberField(const QString &text, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setFixedWidth(90);
    return field;
}

// A field whose text reads as an integer sets the value; any other text leaves it.
void bindNumber(QLineEdit *field, int &value, QObject *context)
{
    // The lambda keeps a reference to value, so value must live as long as the connection; the
    // callers pass members of the page that is also the context. Spaces are trimmed first: " 30 "
    // stores 30, while an empty field or "12a" keeps the last number that could be read.
    QObject::connect(field, &QLineEdit::textChanged, context, [&value](const QString &text) {
        bool ok = false;
        const int read = text.trimmed().toInt(&ok);
        if (ok)
            value = read;
    });
}
} // namespace

ClipExportTestPage::ClipExportTestPage(Settings &settings, QString ffmpeg, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_cutter(std::move(ffmpeg))
{
    setObjectName(QStringLiteral("clip-export-test-page"));
    QVBoxLayout *layout = testPageColumn(this);
    // The column sits inside a scroll area, so its parent is the scrolled content widget and not
    // this page.
    QWidget *content = layout->parentWidget();

    m_fileRow = new TestFileRow(content);
    connect(m_fileRow, &TestFileRow::browseRequested, this, &ClipExportTestPage::browse);
    layout->addWidget(m_fileRow);
    m_ffmpegLine = new QLabel(content);
    m_ffmpegLine->setObjectName(QStringLiteral("ffmpeg-line"));
    m_ffmpegLine->setFont(Theme::monoFont(9));
    layout->addWidget(m_ffmpegLine);
    layout->addWidget(buildCutControls(content));

    m_resultsHeading = testSectionHeading(content);
    layout->addWidget(m_resultsHeading);
    m_resultsBox = new QWidget(content);
    m_resultsLayout = new QVBoxLayout(m_resultsBox);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_resultsLayout->setSpacing(4);
    layout->addWidget(m_resultsBox);
    const VerdictAndLog closing = addVerdictAndLog(layout, 150);
    m_verdict = closing.verdict;
    m_logHeading = closing.logHeading;
    m_log = closing.log;

    connect(&m_settings, &Settings::localeChanged, this, &ClipExportTestPage::retranslate);
    retranslate();
    startDetached(askVersion());
}

QWidget *ClipExportTestPage::buildCutControls(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_cutHeading = testSectionHeading(box);
    layout->addWidget(m_cutHeading);

    auto *fields = new QHBoxLayout;
    fields->setSpacing(8);
    m_startLabel = new QLabel(box);
    m_lengthLabel = new QLabel(box);
    m_crfLabel = new QLabel(box);
    m_startField = numberField(QString::number(m_start), box);
    m_lengthField = numberField(QString::number(m_length), box);
    m_crfField = numberField(QString::number(m_crf), box);
    m_startField->setObjectName(QStringLiteral("cut-start"));
    m_lengthField->setObjectName(QStringLiteral("cut-length"));
    m_crfField->setObjectName(QStringLiteral("cut-crf"));
    bindNumber(m_startField, m_start, this);
    bindNumber(m_lengthField, m_length, this);
    bindNumber(m_crfField, m_crf, this);
    connect(m_crfField, &QLineEdit::textChanged, this, &ClipExportTestPage::refresh);
    m_presets = new QComboBox(box);
    m_presets->setObjectName(QStringLiteral("cut-preset"));
    m_presets->addItems(kPresets);
    m_presets->setCurrentText(m_preset);
    // Connected only after the box is filled. The first item added becomes the current one, and
    // its signal would overwrite m_preset with "ultrafast" before setCurrentText could select the
    // default.
    connect(m_presets, &QComboBox::currentTextChanged, this, [this](const QString &preset) {
        m_preset = preset.isEmpty() ? FfmpegCutter::defaultPreset() : preset;
    });
    for (auto [label, field] : {std::pair{m_startLabel, m_startField},
                                std::pair{m_lengthLabel, m_lengthField},
                                std::pair{m_crfLabel, m_crfField}}) {
        label->setStyleSheet(Theme::css("color: {secondaryText};"));
        fields->addWidget(label);
        fields->addWidget(field);
        fields->addSpacing(8);
    }
    fields->addWidget(m_presets);
    fields->addStretch(1);
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_exact = new QPushButton(box);
    m_exact->setObjectName(QStringLiteral("export-exact"));
    m_copy = new QPushButton(box);
    m_copy->setObjectName(QStringLiteral("export-copy"));
    connect(m_exact, &QPushButton::clicked, this, [this] { startDetached(exportClip(false)); });
    connect(m_copy, &QPushButton::clicked, this, [this] { startDetached(exportClip(true)); });
    buttons->addWidget(m_exact);
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return box;
}

QCoro::Task<void> ClipExportTestPage::askVersion()
{
    // Turns null if the page is deleted while the coroutine waits; the check after the co_await
    // relies on it before a member is touched.
    QPointer<ClipExportTestPage> self(this);
    const std::optional<QString> version = co_await m_cutter.version();
    if (!self)
        co_return;
    m_version = version;
    // Tells an answer of no ffmpeg from no answer yet: both leave m_version empty, but refresh
    // shows the not-found text only for the first. Set before log, because log redraws.
    m_versionAnswered = true;
    log(version ? *version : QStringLiteral("ffmpeg NOT FOUND on PATH"));
}

void ClipExportTestPage::browse()
{
    const QString path = pickVideoFile(this, {}, m_settings.locale());
    if (!path.isEmpty())
        setFile(path);
}

// The size is logged in units of 1024 * 1024 bytes with one decimal, so 52428800 bytes read as
// 50.0 MB. The redraw inside log is what enables the export buttons. Results and a refusal from an
// earlier file are left as they are.
void ClipExportTestPage::setFile(const QString &path)
{
    m_file = path;
    m_fileRow->setPath(path);
    log(QStringLiteral("Source: %1  (%2 MB)")
            .arg(path)
            .arg(static_cast<double>(QFileInfo(path).size()) / 1024.0 / 1024.0, 0, 'f', 1));
}

QCoro::Task<void> ClipExportTestPage::exportClip(bool streamCopy)
{
    QPointer<ClipExportTestPage> self(this);
    if (m_file.isEmpty() || m_busy)
        co_return;
    // Raised before the first co_await, so a click that arrives while the length is being read is
    // dropped, not queued.
    m_busy = true;
    refresh();
    // The LL factor makes the product 64-bit; in a 32-bit int anything above 2147 seconds would
    // overflow. The defaults 600 and 20 give 600000000 and 620000000.
    const Micros start{m_start * 1'000'000LL};
    const Micros end{(m_start + m_length) * 1'000'000LL};
    // A cut past the end of the video would pass on a few bytes of nothing.
    const QString file = m_file;
    // The local copy of the path keeps the cut on this file if another one is picked during the
    // wait.
    const std::optional<Micros> videoLength = co_await FrameRateProbe::duration(file);
    if (!self)
        co_return;
    // Assigned on each attempt that gets this far, so a range that is accepted clears the refusal
    // of the one before.
    m_refusal = ClipExportCheck::refusal(start, end - start, videoLength);
    if (m_refusal) {
        m_log->append(m_refusal->operator()(Language::en));
        m_busy = false;
        refresh();
        co_return;
    }
    const QDir folder(QFileInfo(file).absoluteDir().filePath(QStringLiteral("kavrin_spike_out")));
    QDir().mkpath(folder.path());
    const QString name = ClipExportCheck::fileName(m_start, m_length, m_crf, m_preset, streamCopy);
    const CutResult cut = co_await m_cutter.cut(
        start, end, file, folder.filePath(name), m_crf, m_preset, streamCopy);
    if (!self)
        co_return;
    m_log->append(ClipExportCheck::logLine(cut, name));
    // A failed cut adds its own log and is still stored below, so it gets a row and is among the
    // results the verdict is given.
    if (!cut.ok)
        m_log->append(cut.log);
    m_results.insert(m_results.begin(), cut);
    m_busy = false;
    refreshResults();
    refresh();
}

void ClipExportTestPage::log(const QString &line)
{
    m_log->append(line);
    refresh();
}

// Sets the texts that depend on the language alone. The exact button and the ffmpeg line also
// depend on state, so refresh writes them, and the results are rebuilt because an empty list shows
// a translated line.
void ClipExportTestPage::retranslate()
{
    const Language language = m_settings.locale();
    m_fileRow->setTexts(T::matchFile.in(language), T::browse.in(language), T::noFile.in(language));
    m_cutHeading->setText(T::cut.in(language).toUpper());
    m_startLabel->setText(T::startSeconds.in(language));
    m_lengthLabel->setText(T::lengthSeconds.in(language));
    m_crfLabel->setText(T::crf.in(language));
    m_copy->setText(T::exportCopy.in(language));
    m_resultsHeading->setText(T::results.in(language).toUpper());
    m_logHeading->setText(T::ffmpegLog.in(language).toUpper());
    m_log->setEmptyText(T::noOutput.in(language));
    refreshResults();
    refresh();
}

void ClipExportTestPage::refresh()
{
    const Language language = m_settings.locale();
    if (m_version) {
        m_ffmpegLine->setText(*m_version);
        m_ffmpegLine->setStyleSheet(Theme::css("color: {secondaryText};"));
    } else {
        m_ffmpegLine->setText(m_versionAnswered ? T::ffmpegNotFound.in(language) : QString());
        m_ffmpegLine->setStyleSheet(Theme::css("color: {running};"));
    }
    // This button shows the encoding text during a stream copy too, since both kinds of cut share
    // m_busy.
    m_exact->setText((m_busy ? T::encoding : T::exportExact).in(language));
    const bool ready = !m_file.isEmpty() && !m_busy;
    m_exact->setEnabled(ready);
    m_copy->setEnabled(ready);
    const Verdict verdict = m_refusal ? Verdict{VerdictState::fail, *m_refusal}
                                      : ClipExportCheck::verdict(m_results, m_version.has_value());
    m_verdict->setVerdict(
        verdict.state, VerdictTexts::mark(verdict.state).in(language), verdict.message(language));
}

void ClipExportTestPage::refreshResults()
{
    // takeAt only detaches the item, and deleting a layout item does not delete its widget, so
    // both are deleted here. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = m_resultsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Language language = m_settings.locale();
    if (m_results.empty()) {
        auto *none = new QLabel(T::noExports.in(language), m_resultsBox);
        none->setStyleSheet(Theme::css("color: {secondaryText};"));
        m_resultsLayout->addWidget(none);
        return;
    }
    for (const CutResult &cut : m_results) {
        const ClipExportCheck::CutFigures f = ClipExportCheck::figures(cut);
        auto *row = new QWidget(m_resultsBox);
        row->setObjectName(QStringLiteral("result-row"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->setSpacing(16);
        // Moves on with each call of add and picks its width from kWidths. The five widths match
        // the five calls below; a sixth call without a sixth width would read past the array.
        int column = 0;
        auto add = [&](const QString &text, const QString &colour) {
            // Fixed widths line the columns up from row to row.
            constexpr int kWidths[] = {16, 200, 90, 110, 90};
            auto *label = new QLabel(text, row);
            label->setMinimumWidth(kWidths[column++]);
            label->setFont(Theme::monoFont(9));
            label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
            layout->addWidget(label);
        };
        add(cut.ok ? QStringLiteral("\u2714") : QStringLiteral("\u2716"),
            cut.ok ? Theme::css("{good}") : Theme::css("{running}"));
        add(cut.modeLabel, Theme::css("{text}"));
        add(QStringLiteral("%1 MB").arg(f.megabytes, 0, 'f', 2), Theme::css("{text}"));
        // Exactly the allowed rate still counts as good; only a higher one turns amber. The colour
        // goes by the rate alone, so stream copies are coloured by it too.
        add(QStringLiteral("%1 MB/min").arg(f.mbPerMinute, 0, 'f', 1),
            f.mbPerMinute > ClipExportCheck::kAllowedMbPerMinute ? QStringLiteral("#E0A84A")
                                                                 : Theme::css("{good}"));
        add(QStringLiteral("%1 ms").arg(cut.elapsed.count()), Theme::css("{secondaryText}"));
        layout->addStretch(1);
        m_resultsLayout->addWidget(row);
    }
}
