#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QAbstractButton;
class QColor;

// Material Design Icons, drawn from the system's icon font. Every glyph the program uses is
// named here, so no code point is scattered through the views.
namespace Icons {

QFont font(double pixelSize);
// A small picture of a glyph, for buttons and menus.
QIcon icon(const QString &glyph, const QColor &colour, int size = 18);
// Gives `button` the icon unless it has it already: a new icon lays the button and its row out
// again, which views that refresh with every tick of the clock cannot afford.
void setIfChanged(QAbstractButton &button, const QIcon &icon);

QString play();
QString pause();
QString allOff();
QString reset();
QString view();
QString keyboard();
QString video();
// Recording: its start and its stop.
QString record();
QString stop();
QString exportClips();
QString exportRegister();
QString star();
QString starOutline();
QString good();
QString goodOutline();
QString needsWork();
QString needsWorkOutline();
QString more();
QString note();
QString chevronDown();
QString chevronUp();
QString chevronLeft();
QString chevronRight();
QString close();
QString lock();
QString deleteIcon();
QString mark();
QString zoomIn();
QString zoomOut();
QString duplicate();
QString importFile();
QString exportFile();
QString plus();
QString image();
QString tagOutline();
QString testTube();
QString openMatch();
QString matches();
QString search();
QString rename();
QString history();
QString reel();
// Drawing on the picture: the mode, its tools, and done.
QString draw();
QString pick();
QString arrow();
QString curvedArrow();
QString line();
QString pen();
QString ellipse();
QString zone();
QString spotlight();
QString text();
QString done();

} // namespace Icons
