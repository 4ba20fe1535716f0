/*
 * Makes a slider jump to the clicked spot and show a text for the value under the pointer. The
 * jump comes from a proxy style that changes a single style hint; the tip comes from valueAt(),
 * which uses the geometry of that same style.
 */
#include "workspace/ui/transport/SeekSlider.h"

#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace {
// Tells the slider that a left click sets its value where it lands.
class ClickToValueStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint,
                  const QStyleOption *option,
                  const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

SeekSlider::SeekSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
    , m_style(new ClickToValueStyle)
{
    // The proxy follows the application's style and belongs to this slider.
    m_style->setParent(this);
    setStyle(m_style);
    // Without tracking, move events arrive only while a button is held, and hovering would show no
    // tip.
    setMouseTracking(true);
}

SeekSlider::~SeekSlider() = default;

int SeekSlider::valueAt(int x) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's left edge travels the groove less one handle width, so half a handle is taken
    // off to centre it on x. With a groove 210 wide at 0, a handle of 10 and a range of 0 to 100,
    // x = 105 gives 100 of 200, value 50.
    const int span = groove.width() - handle.width();
    return QStyle::sliderValueFromPosition(
        minimum(), maximum(), x - groove.x() - handle.width() / 2, span, option.upsideDown);
}

void SeekSlider::mouseMoveEvent(QMouseEvent *event)
{
    QSlider::mouseMoveEvent(event);
    if (m_valueText && isEnabled()) {
        const int value = valueAt(event->position().toPoint().x());
        QToolTip::showText(event->globalPosition().toPoint(), m_valueText(value), this);
    }
}
