/*
 * Turns the named colours of the header into what the toolkit consumes: a palette, fonts and style
 * sheets. Sheets are written with colour names in braces, and css() swaps in the values, both for
 * the application's sheet here and for sheets of single widgets. apply() puts the palette, the
 * default font and the filled-in sheet on the application. The remaining functions are plain
 * arithmetic on colours and keep no state.
 */
#include "app/ui/Theme.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace Theme {

namespace {
// Undoes the sRGB curve for one channel from 0 to 1, as light adds up linearly but stored values
// do not: 0.5 comes out near 0.214. Very dark values use the curve's straight part.
double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The rule for #reset-confirm has an id and so outranks the hover, pressed and disabled rules:
// that button keeps its colours in those states. withMenu is a dynamic property, to be set before
// the widget is polished, or the rule needs a re-polish to take effect. Only unchecked indicators
// are styled here, which leaves the checked mark to the widget style.
const char *kStyleSheet = R"(
QWidget { color: {text}; }
QToolTip { color: {text}; background: {control}; border: 1px solid {scrollHandle}; padding: 4px; }
QPushButton, QToolButton {
  background: {control}; border: 1px solid {controlBorder}; border-radius: 5px; padding: 3px 9px;
}
QPushButton:hover, QToolButton:hover { background: #35353D; }
QPushButton:pressed, QToolButton:pressed { background: #404049; }
QPushButton:disabled, QToolButton:disabled { color: {disabledText}; background: #242428; }
QPushButton:default { border-color: {accent}; }
QPushButton[withMenu="true"] { padding-right: 24px; }
QPushButton::menu-indicator {
  subcontrol-origin: padding; subcontrol-position: right center; right: 8px;
}
QPushButton#reset-confirm { background: {running}; color: #151515; border-color: {running}; }
QLineEdit, QPlainTextEdit, QTextEdit {
  background: {row}; border: 1px solid {controlBorder}; border-radius: 4px; padding: 3px;
  selection-background-color: {accent};
}
QLineEdit:focus, QPlainTextEdit:focus { border-color: {accent}; }
QCheckBox::indicator:unchecked {
  width: 13px; height: 13px; border: 1px solid {disabledText}; border-radius: 3px; background: {row};
}
QCheckBox::indicator:unchecked:hover { border-color: {accent}; }
QAbstractItemView::indicator:unchecked {
  width: 13px; height: 13px; border: 1px solid {disabledText}; border-radius: 3px; background: {row};
}
QWidget:disabled { color: {disabledText}; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled {
  background: #1B1B1F; border-color: #2A2A30;
}
QCheckBox::indicator:unchecked:disabled { border-color: {controlBorder}; background: #1B1B1F; }
QSlider::groove:horizontal { height: 4px; background: {controlBorder}; border-radius: 2px; }
QSlider::sub-page:horizontal { background: {accent}; border-radius: 2px; }
QSlider::handle:horizontal {
  width: 14px; height: 14px; margin: -6px 0; border-radius: 8px; background: {text};
  border: 2px solid {accent};
}
QMenu { background: #26262B; border: 1px solid {controlBorder}; }
QMenu::item { padding: 6px 18px; }
QMenu::item:selected { background: {picked}; }
QMenu::item:disabled { color: {disabledText}; }
QScrollArea { border: none; background: transparent; }
QScrollBar:vertical { background: transparent; width: 9px; }
QScrollBar::handle:vertical { background: {scrollHandle}; border-radius: 4px; min-height: 24px; }
QScrollBar:horizontal { background: transparent; height: 9px; }
QScrollBar::handle:horizontal { background: {scrollHandle}; border-radius: 4px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QDialog { background: #1F1F24; }
)";
} // namespace

// Only the exact names in the table are replaced, so the braces of the rules survive. A name
// missing from the table stays in the text as written, so a new colour needs an entry here before
// a sheet can use it.
QString css(const char *sheet)
{
    static const std::pair<QLatin1String, QColor> kNamed[] = {
        {QLatin1String("{accent}"), accent},
        {QLatin1String("{running}"), running},
        {QLatin1String("{good}"), good},
        {QLatin1String("{star}"), star},
        {QLatin1String("{warning}"), warning},
        {QLatin1String("{secondaryText}"), secondaryText},
        {QLatin1String("{window}"), window},
        {QLatin1String("{panel}"), panel},
        {QLatin1String("{row}"), row},
        {QLatin1String("{rowLit}"), rowLit},
        {QLatin1String("{text}"), text},
        {QLatin1String("{nearBlack}"), nearBlack},
        {QLatin1String("{controlBorder}"), controlBorder},
        {QLatin1String("{picked}"), picked},
        {QLatin1String("{disabledText}"), disabledText},
        {QLatin1String("{divider}"), divider},
        {QLatin1String("{surface}"), surface},
        {QLatin1String("{control}"), control},
        {QLatin1String("{scrollHandle}"), scrollHandle},
        {QLatin1String("{noticeText}"), noticeText},
        {QLatin1String("{toolbar}"), toolbar},
    };
    QString result = QString::fromUtf8(sheet);
    // The closing brace is part of each name, so {row} does not match inside {rowLit}, and the
    // order of the table does not matter. name() writes #rrggbb without alpha: {accent} becomes
    // #d71149.
    for (const auto &[name, colour] : kNamed)
        result.replace(name, colour.name());
    return result;
}

double relativeLuminance(QColor colour)
{
    // The weights add up to 1, so black gives 0 and white 1. Green counts most and blue least, as
    // the eye sees them.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

QColor readableTextOn(QColor background)
{
    // The accent colour comes to about 0.15 and gets white text; the star colour comes to about
    // 0.6 and gets near-black. Exactly 0.3 still gets white.
    return relativeLuminance(background) > 0.3 ? nearBlack : QColor(Qt::white);
}

QColor fromArgb(quint32 argb)
{
    // fromRgba keeps the top byte as alpha, where QColor's own constructor from a QRgb would make
    // the colour opaque.
    return QColor::fromRgba(argb);
}

// The share must lie within 0 and 1, as nothing here limits it and a channel could leave 0 to 255.
// From 100 toward 200, a share of 0.25 gives 125. The alpha stays that of the first colour,
// whatever the target's is.
QColor towards(QColor colour, QColor target, double share)
{
    auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(mix(colour.red(), target.red()),
                  mix(colour.green(), target.green()),
                  mix(colour.blue(), target.blue()),
                  colour.alpha());
}

QFont uiFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Inter"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont monoFont(double pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("JetBrains Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void apply(QApplication &app)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, row);
    palette.setColor(QPalette::AlternateBase, panel);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, panel);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, panel);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, secondaryText);
    // The calls above set a role for all groups at once, so the disabled colours must come after
    // them or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6A, 0x6A, 0x73));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6A, 0x6A, 0x73));
    app.setPalette(palette);
    app.setFont(uiFont(10));
    app.setStyleSheet(css(kStyleSheet));
}

} // namespace Theme
