/*
 * Draws the update bar from the updater's state and passes its clicks back. The updater's
 * changed() signal and a change of language both lead to rebuild(), which derives a fresh view
 * through UpdateNotice and replaces text, progress and buttons. A click usually acts on the
 * updater, whose next changed() then redraws the bar, so no state of its own has to be kept in
 * step.
 */
#include "update/ui/UpdateBanner.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "app/ui/ElidedLabel.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"
#include "update/UpdateNotice.h"
#include "update/Updater.h"

#include <QCoroTask>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Both languages must keep the {page} placeholder, since the address is filled in by that name.
constexpr Tr kPageNotOpened{"Could not open {page}.", "{page} tidak dapat dibuka."};
// These sheets go through Theme::css() before use, because {accent} is a placeholder and not valid
// style sheet syntax.
const char *kFilled = "QPushButton { background: white; color: {accent}; border: none;"
                      " border-radius: 5px; padding: 3px 12px; font-weight: 600; }";
const char *kLink = "QPushButton { background: transparent; color: white; border: none;"
                    " text-decoration: underline; padding: 3px 4px; }";
const char *kOutlined = "QPushButton { background: transparent; color: white;"
                        " border: 1px solid white; border-radius: 5px; padding: 3px 12px; }";
} // namespace

UpdateBanner::UpdateBanner(Updater &updater, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_updater(updater)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("update-banner"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // sheet selects by object name, so the child widgets do not take the background over.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Theme::css("#update-banner { background: {accent}; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(10);
    m_icon = new QLabel(Icons::exportFile(), this);
    m_icon->setFont(Icons::font(18));
    m_icon->setStyleSheet(QStringLiteral("color: white;"));
    m_text = new ElidedLabel(this);
    m_text->setObjectName(QStringLiteral("update-text"));
    m_text->setStyleSheet(QStringLiteral("color: white; font-size: 13px; font-weight: 600;"));
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(8);
    row->addWidget(m_icon);
    // The stretch of 1 gives the text all spare width, which keeps the buttons at the right edge.
    row->addWidget(m_text, 1);
    row->addLayout(m_buttons);
    column->addLayout(row);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("update-progress"));
    m_progress->setFixedHeight(3);
    m_progress->setTextVisible(false);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: #9A0F37; border: none; }"
                                             "QProgressBar::chunk { background: white; }"));
    column->addWidget(m_progress);

    connect(&m_updater, &Updater::changed, this, &UpdateBanner::rebuild);
    connect(&m_settings, &Settings::localeChanged, this, &UpdateBanner::rebuild);
    // The signals report only later changes, so the state at construction has to be drawn by hand.
    rebuild();
}

QString UpdateBanner::text() const
{
    return m_text->text();
}

void UpdateBanner::rebuild()
{
    const UpdateNotice::View view = UpdateNotice::of(UpdateNotice::stateOf(m_updater));
    setVisible(view.shown);
    // A hidden bar keeps its old texts and buttons; they are replaced by the rebuild that shows it
    // again.
    if (!view.shown)
        return;
    const Language language = m_settings.locale();
    m_text->setText(view.text(language));
    m_progress->setVisible(view.progressShown);
    // The fraction is scaled to thousandths, so 0.256 becomes 256 of 1000. Without a fraction, a
    // range from 0 to 0 turns the bar into Qt's busy indicator.
    if (view.progress) {
        m_progress->setRange(0, 1000);
        m_progress->setValue(static_cast<int>(*view.progress * 1000));
    } else {
        m_progress->setRange(0, 0); // indeterminate
    }

    while (QLayoutItem *item = m_buttons->takeAt(0)) {
        // Deleted later and not at once, because this can run inside a button's own click: Later
        // calls dismiss(), which emits changed() and arrives here while that button is still
        // sending its signal.
        if (QWidget *button = item->widget())
            button->deleteLater();
        // takeAt() hands the layout item over to the caller, and deleting the item does not delete
        // its widget.
        delete item;
    }
    // Decides how the manual button looks. Next to Retry it is outlined, so that Retry is the one
    // filled button of the two; without Retry it is filled itself.
    const bool beside
        = std::find(view.buttons.begin(), view.buttons.end(), UpdateNotice::Button::retry)
          != view.buttons.end();
    for (const UpdateNotice::Button button : view.buttons) {
        const QString page = m_updater.settings().productPage;
        if (button == UpdateNotice::Button::manual && page.isEmpty())
            continue; // this build names no page to send anyone to
        auto *push = new QPushButton(UpdateNotice::buttonText(button).in(language), this);
        push->setObjectName(QString::fromLatin1(UpdateNotice::buttonId(button)));
        const bool outlined = button == UpdateNotice::Button::later
                              || (button == UpdateNotice::Button::manual && beside);
        push->setStyleSheet(Theme::css(button == UpdateNotice::Button::whatsNew ? kLink
                                       : outlined                               ? kOutlined
                                                                                : kFilled));
        switch (button) {
        case UpdateNotice::Button::whatsNew:
            connect(push, &QPushButton::clicked, this, &UpdateBanner::showWhatsNew);
            break;
        case UpdateNotice::Button::later:
            connect(push, &QPushButton::clicked, &m_updater, &Updater::dismiss);
            break;
        case UpdateNotice::Button::manual:
            // The page is captured by value because the local ends with this pass of the loop. If
            // it cannot be opened, the message shows the address to copy by hand and stays until
            // the next rebuild().
            connect(push, &QPushButton::clicked, this, [this, page] {
                if (!QDesktopServices::openUrl(QUrl(page)))
                    m_text->setText(
                        fillPlaceholders(kPageNotOpened.in(m_settings.locale()), {{"page", page}}));
            });
            break;
        case UpdateNotice::Button::updateNow:
        case UpdateNotice::Button::retry:
            // Both buttons make the same call, since installUpdate() clears the last problem and
            // reuses what is already staged. The coroutine runs on after the click handler has
            // returned.
            connect(push, &QPushButton::clicked, &m_updater, [this] {
                startDetached(m_updater.installUpdate());
            });
            break;
        }
        m_buttons->addWidget(push);
    }
}

void UpdateBanner::showWhatsNew()
{
    const auto &manifest = m_updater.manifest();
    if (!manifest)
        return;
    QMessageBox notes(this);
    notes.setObjectName(QStringLiteral("update-whats-new-dialog"));
    notes.setWindowTitle(UpdateNotice::whatsNewTitle(manifest->version)(m_settings.locale()));
    // Without this QMessageBox guesses the format, and notes that look like markup would be
    // rendered instead of shown as written.
    notes.setTextFormat(Qt::PlainText);
    notes.setText(manifest->notes.trimmed());
    // Runs its own event loop, in which a check may replace the manifest; title and text were set
    // before, and the manifest is not read again afterwards.
    notes.exec();
}
