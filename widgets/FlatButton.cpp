#include "widgets/FlatButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

FlatButton::FlatButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setAttribute(Qt::WA_Hover);
}

void FlatButton::setHotTrackColor(const QColor& color) {
    hotTrackColor_ = color;
    update();
}

void FlatButton::setHotTrackTextColor(const QColor& color) {
    hotTrackTextColor_ = color;
    update();
}

void FlatButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QPushButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QPushButton::leaveEvent(event);
}

// A hidden button is no longer under the mouse, whether or not a leave event follows.
void FlatButton::hideEvent(QHideEvent* event) {
    hot_ = false;
    QPushButton::hideEvent(event);
}

namespace {
// `share` of `colour`, the rest of `ground`.
QColor mixed(const QColor& colour, const QColor& ground, double share) {
    return QColor::fromRgbF(float(colour.redF() * share + ground.redF() * (1 - share)),
                            float(colour.greenF() * share + ground.greenF() * (1 - share)),
                            float(colour.blueF() * share + ground.blueF() * (1 - share)));
}
} // namespace

bool FlatButton::hasOwnFace() const {
    // A flat bevel paints no background, so a button colour that the form's palette or style sheet gives (on
    // this button or a parent; a style sheet lands in the palette too) is filled in here.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    return palette().brush(group, QPalette::Button) != QApplication::palette(this).brush(group, QPalette::Button);
}

QColor FlatButton::groundColour() const {
    return parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white);
}

// A disabled coloured button fades into what lies around it, its caption in a darker shade of the same colour:
// plain at a glance, and still the same button.
QColor FlatButton::disabledFace() const {
    return mixed(palette().color(QPalette::Active, QPalette::Button), groundColour(), 0.25);
}

QColor FlatButton::disabledCaption() const {
    return mixed(palette().color(QPalette::Active, QPalette::Button), groundColour(), 0.7);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionButton::Flat;
    const bool lit = hot_ && isEnabled();
    const bool down = isDown() || isChecked();

    if (lit) {
        const QRect box = rect();
        painter.fillRect(box, hotTrackColor_);
        // A thin edge, raised under the mouse and sunk while pressed.
        const QColor light = hotTrackColor_.lighter(160);
        const QColor dark = hotTrackColor_.darker(200);
        painter.setPen(down ? dark : light);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(down ? light : dark);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    } else {
        if (hasOwnFace())
            painter.fillRect(rect(), isEnabled() ? palette().brush(QPalette::Active, QPalette::Button)
                                                 : QBrush(disabledFace()));
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    }

    // Caption and picture, the picture left of the caption and the pair centred.
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QString caption = text();
    const QSize pictureSize = icon().isNull() ? QSize() : iconSize();
    const int gap = !pictureSize.isEmpty() && !caption.isEmpty() ? 4 : 0;
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption);
    const int width = pictureSize.width() + gap + captionWidth;
    int x = inside.left() + (inside.width() - width) / 2;
    const int shift = down ? 1 : 0;

    if (!pictureSize.isEmpty()) {
        const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : lit ? QIcon::Active : QIcon::Normal;
        const QPixmap picture = icon().pixmap(pictureSize, devicePixelRatio(), mode, down ? QIcon::On : QIcon::Off);
        const int y = inside.top() + (inside.height() - pictureSize.height()) / 2;
        painter.drawPixmap(QRect(QPoint(x + shift, y + shift), pictureSize), picture);
        x += pictureSize.width() + gap;
    }
    if (!caption.isEmpty()) {
        const QRect line(x + shift, inside.top() + shift, captionWidth + 1, inside.height());
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!isEnabled() && hasOwnFace()) {
            painter.setPen(disabledCaption());
        } else if (!isEnabled()) {
            // Greyed like an engraved caption: a light copy under a grey one.
            painter.setPen(palette().color(QPalette::Disabled, QPalette::Light));
            painter.drawText(line.translated(1, 1), flags, caption);
            painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
        } else {
            painter.setPen(lit ? hotTrackTextColor_ : palette().color(QPalette::Active, QPalette::ButtonText));
        }
        painter.drawText(line, flags, caption);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        focus.backgroundColor = lit ? hotTrackColor_ : palette().color(QPalette::Button);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
