/*
 * Paints the drawings of the still on screen over the video and, in draw mode, turns the pointer
 * and a bar of tool buttons into calls on the workspace. It keeps no drawing state of its own:
 * clicks and pointer events go to the workspace, and refresh() reads the drawing room and the
 * still back to set the buttons and ask for a repaint. Pointer positions are mapped through
 * pictureRect(), which painting uses too, so a drawing lies where the pointer put it. buildBar()
 * has to run before anything that walks the button lists, such as retranslate() or showChoices().
 */
#include "workspace/ui/drawing/DrawingOverlay.h"

#include "app/Settings.h"
#include "app/ui/Icons.h"
#include "app/ui/Theme.h"
#include "core/DrawingCache.h"
#include "core/DrawingPainter.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"
#include "workspace/drawing/DrawingTexts.h"
#include "workspace/ui/FlowLayout.h"

#include <QCoroTask>
#include <QHash>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// Small enough for the whole bar to stay one row over the video of a 1024 px wide window.
constexpr int kButtonSize = 28;
// In pixels; the swatches are drawn on a square of this side and the button icons are shown at it.
constexpr int kIconSize = 16;

// One tool button. The glyph is a function, called when the bar is built, and the tip stays
// untranslated here so that retranslate() can put it in the current language.
struct ToolEntry
{
    DrawingTool tool;
    const char *name;
    QString (*glyph)();
    Tr tip;
};

// The order here is the order of the buttons along the bar. The names become the ends of object
// names, such as "drawing-tool-pen".
const ToolEntry kToolEntries[] = {
    {DrawingTool::pick, "pick", Icons::pick, DrawingTexts::pick},
    {DrawingTool::arrow, "arrow", Icons::arrow, DrawingTexts::arrow},
    {DrawingTool::curvedArrow, "curved-arrow", Icons::curvedArrow, DrawingTexts::curvedArrow},
    {DrawingTool::line, "line", Icons::line, DrawingTexts::line},
    {DrawingTool::pen, "pen", Icons::pen, DrawingTexts::pen},
    {DrawingTool::ellipse, "ellipse", Icons::ellipse, DrawingTexts::ellipse},
    {DrawingTool::zone, "zone", Icons::zone, DrawingTexts::zone},
    {DrawingTool::spotlight, "spotlight", Icons::spotlight, DrawingTexts::spotlight},
    {DrawingTool::text, "text", Icons::text, DrawingTexts::text},
};

// One entry of the colour menu, its colour written as 0xAARRGGBB.
struct ColourEntry
{
    std::uint32_t colour;
    const char *name;
    Tr tip;
};

// showChoices() ticks the entry equal to the room's colour. The room's default is listed by its
// constant, so a change of the default keeps its tick.
const ColourEntry kColourEntries[] = {
    {DrawingRoom::kDefaultColour, "yellow", DrawingTexts::yellow},
    {0xFFFF3B3B, "red", DrawingTexts::red},
    {0xFFFFFFFF, "white", DrawingTexts::white},
    {0xFF3FA7FF, "blue", DrawingTexts::blue},
};

// One entry of the width menu.
struct WidthEntry
{
    double width;
    const char *name;
    Tr tip;
};

// Widths are compared with the room's by exact equality, so a width that is not in this table
// leaves every entry unticked.
const WidthEntry kWidthEntries[] = {
    {3.0, "thin", DrawingTexts::thin},
    {DrawingRoom::kDefaultWidth, "medium", DrawingTexts::medium},
    {11.0, "thick", DrawingTexts::thick},
};

// The hold times offered; zero plays on over the still.
constexpr int kHoldSeconds[] = {0, 1, 2, 3, 5, 8, 10};

// Zero and negative holds read as no stop. Others are given in seconds with up to three
// significant digits and the language's decimal sign: 1500000 microseconds become 1.5, and 2000000
// become 2 without trailing zeros.
QString holdText(Micros hold, Language language)
{
    if (hold <= Micros{0})
        return DrawingTexts::noStop.in(language);
    const double seconds = static_cast<double>(hold.count()) / 1e6;
    return fillPlaceholders(DrawingTexts::seconds.in(language),
                            {{"n", localeOf(language).toString(seconds, 'g', 3)}});
}

// A round swatch of the colour, or a bar of the width, for the bar's buttons.
QIcon swatch(const QColor &colour, double lineWidth)
{
    // Drawn once each: the bar is refreshed with every change of the video, and a new icon would
    // lay its buttons out again.
    static QHash<QString, QIcon> drawn;
    // Both values that shape the picture are in the key. A red disc is "#ffff3b3b/0", so it can't
    // be taken for a red bar of some width.
    const QString key
        = colour.name(QColor::HexArgb) + QLatin1Char('/') + QString::number(lineWidth);
    if (const auto it = drawn.constFind(key); it != drawn.constEnd())
        return *it;
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A width of zero asks for the disc. For a bar, the round caps reach half the width past both
    // ends: a 2 px line from 3 to 13 covers 2 to 14 of the 16 px.
    if (lineWidth > 0) {
        painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3, kIconSize / 2.0), QPointF(kIconSize - 3, kIconSize / 2.0));
    } else {
        painter.setPen(QPen(Theme::text, 1));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(2, 2, kIconSize - 4, kIconSize - 4));
    }
    // The painter has to let go of the pixmap before the icon takes a copy of it.
    painter.end();
    return *drawn.insert(key, QIcon(pixmap));
}

} // namespace

DrawingOverlay::DrawingOverlay(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
{
    // After every member: the bar's buttons go into them.
    buildBar();
    setObjectName(QStringLiteral("drawing-overlay"));
    // The overlay starts out of draw mode, so the pointer goes to the view beneath until refresh()
    // turns this off.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_bar->hide();
    connect(&m_settings, &Settings::localeChanged, this, &DrawingOverlay::retranslate);
    // A step onto a still's frame shows its drawings, a step off hides them.
    connect(&m_workspace.matchTimeNotifier(),
            &MatchTimeNotifier::changed,
            this,
            &DrawingOverlay::updateIfShowing);
    // Fills in the tips and menu texts that buildBar() left empty, and through showChoices() the
    // first checked states.
    retranslate();
}

// Makes a button and appends it to the bar's layout, so the bar must have its layout already and
// the order of calls is the order on screen. The button belongs to the bar. An empty glyph leaves
// it without an icon, for the caller or showChoices() to set.
QToolButton *
DrawingOverlay::barButton(const char *objectName, const QString &glyph, const QColor &colour)
{
    auto *button = new QToolButton(m_bar);
    button->setObjectName(QString::fromLatin1(objectName));
    // A click on the bar leaves the keyboard focus where it was, so keys keep going to the same
    // widget.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(kIconSize, kIconSize));
    if (!glyph.isEmpty())
        button->setIcon(Icons::icon(glyph, colour, kIconSize));
    button->setStyleSheet(Theme::css("QToolButton { border: none; border-radius: 4px; }"
                                     "QToolButton:hover { background: {surface}; }"
                                     "QToolButton:checked { background: {accent}; }"));
    m_bar->layout()->addWidget(button);
    return button;
}

// The button opens its menu as soon as it is pressed. The menu is made a child of the button
// because setMenu() does not take ownership.
QToolButton *DrawingOverlay::menuButton(const char *objectName)
{
    QToolButton *button = barButton(objectName, {}, Theme::text);
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    menu->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("-menu"));
    button->setMenu(menu);
    // setStyleSheet() replaces the whole sheet, so the rules from barButton() are put in front
    // again. The added rule hides the menu arrow, which would take room from the small button.
    button->setStyleSheet(
        button->styleSheet()
        + QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    return button;
}

// Creates the bar and its buttons, and records each choice with its value for showChoices(). The
// buttons listen to clicked and the menu entries to triggered, which setChecked() does not emit,
// so showing the room's state never sends it back to the workspace as a new choice.
void DrawingOverlay::buildBar()
{
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("drawing-bar"));
    // A plain widget needs this attribute to paint the background of its style sheet. The sheet
    // names the bar by its id, so the buttons inside do not take the same background.
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("#drawing-bar { background: rgba(20, 20, 24, 215); }"));
    auto *flow = new FlowLayout(m_bar, 2);
    flow->setContentsMargins(6, 3, 6, 3);
    for (const ToolEntry &entry : kToolEntries) {
        QToolButton *button = barButton(
            (std::string("drawing-tool-") + entry.name).c_str(), entry.glyph(), Theme::text);
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, tool = entry.tool] {
            m_workspace.setDrawingTool(tool);
        });
        m_tools.push_back({entry.tool, Choice{button, entry.tip}});
    }
    // Colours, widths and the hold time are menus: the bar stays one row over a small video.
    m_colour = {menuButton("drawing-colour"), DrawingTexts::colour};
    for (const ColourEntry &entry : kColourEntries) {
        QAction *action = m_colour.button->menu()->addAction(
            swatch(Theme::fromArgb(entry.colour), 0), QString());
        action->setObjectName(QStringLiteral("drawing-colour-") + QString::fromLatin1(entry.name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, colour = entry.colour] {
            m_workspace.setDrawingColour(colour);
        });
        m_colours.push_back({entry.colour, MenuChoice{action, entry.tip}});
    }
    m_width = {menuButton("drawing-width"), DrawingTexts::lineWidth};
    for (const WidthEntry &entry : kWidthEntries) {
        // Widths are drawn at two thirds so that they fit the icon: 3 becomes 2 px and 11 about
        // 7.3 px. showChoices() has to use the same divisor, or the button would show another bar
        // than the chosen entry.
        QAction *action
            = m_width.button->menu()->addAction(swatch(Theme::text, entry.width / 1.5), QString());
        action->setObjectName(QStringLiteral("drawing-width-") + QString::fromLatin1(entry.name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, width = entry.width] {
            m_workspace.setDrawingWidth(width);
        });
        m_widths.push_back({entry.width, MenuChoice{action, entry.tip}});
    }
    m_hold = menuButton("drawing-hold");
    m_hold->setIcon(Icons::icon(Icons::pause(), Theme::text, kIconSize));
    m_hold->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_hold->setMinimumWidth(kButtonSize);
    // Lifts the fixed width that barButton() set, as this button carries text beside its icon. The
    // height stays fixed.
    m_hold->setMaximumWidth(QWIDGETSIZE_MAX);
    for (const int seconds : kHoldSeconds) {
        QAction *action = m_hold->menu()->addAction(QString());
        action->setObjectName(QStringLiteral("drawing-hold-%1").arg(seconds));
        action->setCheckable(true);
        const Micros hold = std::chrono::seconds(seconds);
        connect(
            action, &QAction::triggered, this, [this, hold] { m_workspace.setStillHold(hold); });
        m_holds.push_back({hold, action});
    }
    m_delete = {barButton("drawing-delete", Icons::deleteIcon(), Theme::text),
                DrawingTexts::deleteDrawing};
    connect(m_delete.button, &QToolButton::clicked, this, [this] {
        m_workspace.deletePickedDrawing();
    });
    m_done = {barButton("drawing-done", Icons::done(), Theme::good), DrawingTexts::done};
    connect(m_done.button, &QToolButton::clicked, this, [this] { m_workspace.leaveDrawMode(); });
}

// Runs at the start and with each change of locale. The hold button is not among the tips set
// here, because its text depends on the still as well; the closing showChoices() writes it.
void DrawingOverlay::retranslate()
{
    const Language language = m_settings.locale();
    const auto tip = [language](const Choice &choice) {
        choice.button->setToolTip(choice.tip.in(language));
    };
    for (const auto &[tool, choice] : m_tools)
        tip(choice);
    for (const auto &[colour, choice] : m_colours)
        choice.action->setText(choice.label.in(language));
    for (const auto &[width, choice] : m_widths)
        choice.action->setText(choice.label.in(language));
    for (const auto &[hold, action] : m_holds)
        action->setText(holdText(hold, language));
    tip(m_colour);
    tip(m_width);
    tip(m_delete);
    tip(m_done);
    showChoices();
}

// Brings the bar in line with the drawing room and the still. It only reads the workspace, so it
// can be called at any time after buildBar().
void DrawingOverlay::showChoices()
{
    const DrawingRoom &room = m_workspace.drawingRoom();
    for (const auto &[tool, choice] : m_tools)
        choice.button->setChecked(tool == room.tool());
    for (const auto &[colour, choice] : m_colours)
        choice.action->setChecked(colour == room.colour());
    // Replaced only when the icon differs, which works because swatch() hands out the same icon
    // for the same colour.
    Icons::setIfChanged(*m_colour.button, swatch(Theme::fromArgb(room.colour()), 0));
    for (const auto &[width, choice] : m_widths)
        choice.action->setChecked(width == room.width());
    Icons::setIfChanged(*m_width.button, swatch(Theme::text, room.width() / 1.5));
    m_delete.button->setEnabled(room.picked().has_value());
    // The hold belongs to the still at this frame: there is none before the first drawing.
    const Language language = m_settings.locale();
    // Outside draw mode the hold counts as absent, even when a still is on screen. The button then
    // shows the default hold, disabled and with no entry ticked. A still held for 4 s shows its
    // text, but ticks nothing either, as the menu does not offer 4.
    const Still *still = room.isOn() ? m_workspace.stillOnScreen() : nullptr;
    m_hold->setEnabled(still != nullptr);
    m_hold->setText(holdText(still ? still->hold : Still::kDefaultHold, language));
    m_hold->setToolTip((still ? DrawingTexts::hold : DrawingTexts::holdNeedsDrawing).in(language));
    for (const auto &[hold, action] : m_holds)
        action->setChecked(still && still->hold == hold);
}

// Called with the workspace's changes; those that can't affect the bar or the drawings are dropped
// at once. Switching draw mode on or off takes effect here.
void DrawingOverlay::refresh(Changes changes)
{
    if (!(changes & (Change::drawing | Change::clips | Change::video | Change::selection)))
        return;
    const bool on = m_workspace.drawingRoom().isOn();
    // In draw mode the overlay takes the pointer; otherwise it lets it through to the view.
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    // The bar is placed when it is switched, since its height depends on how its buttons wrap at
    // the present width.
    if (m_bar->isVisible() != on) {
        m_bar->setVisible(on);
        placeBar();
    }
    showChoices();
    updateIfShowing();
}

bool DrawingOverlay::hasSomethingToShow() const
{
    return m_workspace.stillOnScreen() != nullptr || m_workspace.drawingRoom().isOn();
}

void DrawingOverlay::updateIfShowing()
{
    // The overlay lies over the whole picture: an update of it paints the picture again and
    // sends all of it to the screen. Over a bare picture there is nothing to paint or to clear.
    if (m_showing || hasSomethingToShow())
        update();
}

// Fits the video's shape into the overlay and centres it. A 1920 by 1080 picture in an overlay of
// 1000 by 1000 becomes 1000 by 562.5 with its top at 218.75. Without a video, or while its size is
// empty, the whole overlay counts as the picture.
QRectF DrawingOverlay::pictureRect() const
{
    const VideoSession *video = m_workspace.videoSession();
    const QSize picture = video ? video->pictureSize() : QSize();
    if (picture.isEmpty())
        return QRectF(rect());
    const QSizeF fitted = QSizeF(picture).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                  fitted);
}

void DrawingOverlay::resizeEvent(QResizeEvent *)
{
    placeBar();
}

void DrawingOverlay::placeBar()
{
    // The buttons wrap onto a second line where the video is narrow.
    m_bar->setGeometry(0, 0, width(), m_bar->layout()->heightForWidth(width()));
}

// Records in m_showing whether this paint draws anything. When a still goes away the flag is still
// true, so updateIfShowing() asks for one more paint; that one draws nothing, clears the old
// picture and sets the flag to false.
void DrawingOverlay::paintEvent(QPaintEvent *)
{
    const Still *still = m_workspace.stillOnScreen();
    const DrawingRoom &room = m_workspace.drawingRoom();
    m_showing = hasSomethingToShow();
    if (!m_showing)
        return;
    QPainter painter(this);
    const QRectF picture = pictureRect();
    // Empty in draw mode before the first drawing, when there is no still yet.
    const std::vector<Drawing> stored = still ? still->drawings : std::vector<Drawing>{};
    if (room.isOn()) {
        // The picture's edge in the accent colour says the pointer draws now.
        painter.setPen(QPen(Theme::accent, 2));
        // The 2 px pen reaches 1 px to each side of the line, so the inset of 1 keeps the frame
        // inside the picture.
        painter.drawRect(picture.adjusted(1, 1, -1, -1));
    }
    const DrawingLayers layers = room.layered(stored);
    m_settled.paint(painter, picture, layers);
    // The picked index is checked against the list, as the still on screen may hold fewer
    // drawings, or there may be none.
    if (room.isOn() && room.picked() && *room.picked() < stored.size()) {
        const std::size_t picked = *room.picked();
        // The moving drawing stands right after the ones below it. With two drawings below, picked
        // index 2 is the moving one, and its handles follow the pointer; any other index takes its
        // handles from the stored drawing.
        const bool moving = layers.moving && picked == layers.below.size();
        paintHandles(painter, picture, moving ? *layers.moving : stored[picked]);
    }
}

// Starts a stroke or a pick. Only the pick tool looks for a drawing under the pointer, and for a
// handle only on the drawing it hit; the other tools pass both as empty. Hits are tested in widget
// coordinates, while the workspace gets the position relative to the picture.
void DrawingOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_workspace.drawingRoom().isOn())
        return;
    const QRectF picture = pictureRect();
    const QPointF at = event->position();
    std::optional<std::size_t> hit;
    std::optional<std::size_t> point;
    if (m_workspace.drawingRoom().tool() == DrawingTool::pick) {
        if (const Still *still = m_workspace.stillOnScreen()) {
            hit = drawingAt(picture, still->drawings, at);
            if (hit)
                point = handleAt(picture, still->drawings[*hit], at);
        }
    }
    m_workspace.drawingPointerDown(fromPicture(picture, at), hit, point);
}

// The picture's rectangle is worked out anew for each move, so a resize during a stroke does not
// shift the points that follow.
void DrawingOverlay::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        m_workspace.drawingPointerMove(fromPicture(pictureRect(), event->position()));
}

void DrawingOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_workspace.drawingPointerUp();
}
