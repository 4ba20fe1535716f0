/*
 * Draws icon-font glyphs as QIcons and gives names to the glyphs. A named function returns a
 * one-character string, icon() paints it with font() and caches the picture, and setIfChanged()
 * relies on that cache to recognise an icon the button already has. The pixmaps and the shared
 * cache tie icon() to the user-interface thread.
 */
#include "app/ui/Icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace Icons {

namespace {
// One char16_t holds code points up to 0xFFFF, which covers those below; a higher one would need a
// surrogate pair.
QString glyph(char16_t codePoint)
{
    return QString(QChar(codePoint));
}

QString family()
{
    // The lambda runs once, on the first call, and later calls reuse the name. Registering a font
    // needs a running GUI application, so no icon can be drawn before one exists.
    static const QString loaded = [] {
        // Built into the program, so the icons are the same on every system.
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/materialdesignicons-webfont.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed load gives an empty list; the fixed name then finds the font only if the system
        // has it installed.
        return families.isEmpty() ? QStringLiteral("Material Design Icons") : families.front();
    }();
    return loaded;
}
} // namespace

QFont font(double pixelSize)
{
    QFont f(family());
    // The fraction is dropped, so 18.9 gives 18 pixels.
    f.setPixelSize(static_cast<int>(pixelSize));
    return f;
}

void setIfChanged(QAbstractButton &button, const QIcon &icon)
{
    // The icons drawn here are kept and handed out again, so the same icon has the same key.
    if (button.icon().cacheKey() != icon.cacheKey())
        button.setIcon(icon);
}

QIcon icon(const QString &text, const QColor &colour, int size)
{
    // Views ask for the same few icons on every refresh; draw each once.
    static QHash<QString, QIcon> drawn;
    // The alpha is part of the key, so colours that differ only in transparency get separate
    // pictures. Opaque white at size 18 gives the glyph followed by #ffffffff18.
    const QString key = text + colour.name(QColor::HexArgb) + QString::number(size);
    if (const auto it = drawn.constFind(key); it != drawn.constEnd())
        return *it;
    // Size 18 gives 36 by 36 real pixels at ratio 2, which stays sharp on dense screens while the
    // painting below still uses coordinates from 0 to 18.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font(size));
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    // Painting ends before the pixmap is copied into the icon, since a pixmap should not be copied
    // while a painter is active on it.
    painter.end();
    return *drawn.insert(key, QIcon(pixmap));
}

// These code points lie in Unicode's private use area, so they show the intended picture only in
// the icon font: draw them through icon() or with font().
QString play()
{
    return glyph(0xF40A);
}
QString pause()
{
    return glyph(0xF3E4);
}
QString allOff()
{
    return glyph(0xF425);
}
QString reset()
{
    return glyph(0xF5E9);
}
QString view()
{
    return glyph(0xF56E);
}
QString keyboard()
{
    return glyph(0xF30C);
}
QString video()
{
    return glyph(0xF567);
}
QString exportClips()
{
    return glyph(0xF207);
}
QString exportRegister()
{
    return glyph(0xF169);
}
QString star()
{
    return glyph(0xF4CE);
}
QString starOutline()
{
    return glyph(0xF4D2);
}
QString good()
{
    return glyph(0xF513);
}
QString goodOutline()
{
    return glyph(0xF514);
}
QString needsWork()
{
    return glyph(0xF511);
}
QString needsWorkOutline()
{
    return glyph(0xF512);
}
QString more()
{
    return glyph(0xF1D9);
}
QString note()
{
    return glyph(0xF39E);
}
QString chevronDown()
{
    return glyph(0xF140);
}
// The chevrons' code points run down, left, right, up, so one cannot be worked out from the order
// of the functions.
QString chevronUp()
{
    return glyph(0xF143);
}
QString chevronLeft()
{
    return glyph(0xF141);
}
QString chevronRight()
{
    return glyph(0xF142);
}
QString close()
{
    return glyph(0xF156);
}
QString lock()
{
    return glyph(0xF341);
}
// Plain delete is a C++ keyword and cannot name a function.
QString deleteIcon()
{
    return glyph(0xF1C0);
}
QString mark()
{
    return glyph(0xF4B8);
}

QString zoomIn()
{
    return glyph(0xF34B); // magnify-plus
}
QString zoomOut()
{
    return glyph(0xF34A); // magnify-minus
}

QString duplicate()
{
    return glyph(0xF18F); // content-copy
}

QString importFile()
{
    return glyph(0xF220); // file-import
}

QString exportFile()
{
    return glyph(0xF21D); // file-export
}

QString plus()
{
    return glyph(0xF415);
}

QString image()
{
    return glyph(0xF2E9);
}

QString tagOutline()
{
    return glyph(0xF4FC);
}

QString testTube()
{
    return glyph(0xF668);
}

QString openMatch()
{
    return glyph(0xF3CB); // open-in-app
}
QString matches()
{
    return glyph(0xF255); // folder-multiple-outline
}

QString search()
{
    return glyph(0xF349); // magnify
}

QString rename()
{
    return glyph(0xF3EB); // pencil
}

QString history()
{
    return glyph(0xF2DA);
}

QString record()
{
    return glyph(0xF44A);
}

QString stop()
{
    return glyph(0xF4DB);
}

QString reel()
{
    return glyph(0xF411); // playlist-play
}

// The same code point as rename(); with two names, either picture can change without the other.
QString draw()
{
    return glyph(0xF3EB); // pencil
}

QString pick()
{
    return glyph(0xF1B4); // cursor-default
}

QString arrow()
{
    return glyph(0xF05C); // arrow-top-right
}

QString curvedArrow()
{
    return glyph(0xF559); // vector-curve
}

QString line()
{
    return glyph(0xF55E); // vector-line
}

// Not the pencil of draw(), so the tool and the mode have different pictures.
QString pen()
{
    return glyph(0xF64F); // lead-pencil
}

QString ellipse()
{
    return glyph(0xF556); // vector-circle
}

QString zone()
{
    return glyph(0xF5C6); // vector-rectangle
}

QString spotlight()
{
    return glyph(0xF4C9); // spotlight-beam
}

// Inside icon() the parameter of the same name hides this function.
QString text()
{
    return glyph(0xF284); // format-text
}

QString done()
{
    return glyph(0xF12C); // check
}

} // namespace Icons
