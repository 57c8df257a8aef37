/*
 * Scrolls lines of text past a picture and gives the panel back to its children at the end.
 * setActive(true) hides the children, puts the text below the bottom edge and starts the timer;
 * each timeout calls step, which moves textTop_ and, once the text is gone, calls
 * setActive(false). The timer, the keys and the painting share textTop_ as the one scroll
 * position. The timer runs only while the panel is on, not paused and timer-driven.
 */
#include "widgets/ScrollingPanel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {
class AccessibleScrollingPanel : public QAccessibleWidget {
public:
    explicit AccessibleScrollingPanel(ScrollingPanel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    // Role and name follow the panel's state at the moment of asking, so nothing here has to be
    // updated when it switches.
    QAccessible::Role role() const override {
        return panel()->isActive() ? QAccessible::StaticText : QAccessible::Pane;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && panel()->isActive())
            return panel()->shownText();
        return QAccessibleWidget::text(kind);
    }

private:
    const ScrollingPanel* panel() const { return static_cast<const ScrollingPanel*>(widget()); }
};

// Works on a converted copy, in a format whose rows can be read as QRgb values. Only pixels
// exactly equal to the corner pixel become transparent; a shade next to it stays. A null picture
// has no corner pixel and goes back as it is.
QImage withTransparentBackground(const QImage& picture) {
    if (picture.isNull())
        return picture;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == background)
                row[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}
} // namespace

ScrollingPanel::ScrollingPanel(QWidget* parent) : QFrame(parent) {
    timer_.setInterval(StepMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ScrollingPanel::step);
}

void ScrollingPanel::setLines(const QStringList& lines) {
    qsizetype first = 0;
    while (first < lines.size() && lines[first].isEmpty())
        ++first;
    // A list of nothing but empty lines becomes an empty list.
    lines_ = lines.mid(first);
    restart();
    setPaused(false);
    textChanged();
}

void ScrollingPanel::setPicture(const QImage& picture) {
    picture_ = withTransparentBackground(picture);
    update();
}

// A call that changes nothing must return early: a second hideChildren would clear the list of
// hidden children, find none visible, and leave them hidden after the panel goes off. The signal
// comes last, when the state, children and timer are already settled.
void ScrollingPanel::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    paused_ = false;
    if (active) {
        hideChildren();
        restart();
        if (timerDriven_)
            timer_.start();
        setFocusPolicy(Qt::StrongFocus);
    } else {
        timer_.stop();
        showChildren();
        // A panel that has the focus keeps it until the user moves on: focus never moves by itself.
        if (!hasFocus())
            setFocusPolicy(Qt::NoFocus);
    }
    update();
    textChanged();
    emit activeChanged(active);
}

// Completes the switch-off that setActive put off while the panel had the focus.
void ScrollingPanel::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    if (!active_)
        setFocusPolicy(Qt::NoFocus);
}

// A panel that is off cannot be paused, so the flag is dropped then and no timer starts.
void ScrollingPanel::setPaused(bool paused) {
    paused_ = paused && active_;
    if (paused_)
        timer_.stop();
    else if (active_ && timerDriven_)
        timer_.start();
}

// The accessible name is the shown text, so it changes with the lines and with switching on or
// off.
void ScrollingPanel::textChanged() {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* ScrollingPanel::accessible(ScrollingPanel* panel) {
    return new AccessibleScrollingPanel(panel);
}

// Positive pixels move the text down, towards its beginning. For an area from 0 to 99 and five
// lines of 20 pixels, textTop_ stays between -80, with the last line at the top, and 100, just
// below the area. The inner minimum keeps the lower bound from passing the upper one, which
// std::clamp requires, for example with no lines in a low area.
void ScrollingPanel::scrollBy(int pixels) {
    const int lastLineAtTop = textRect().top() - (static_cast<int>(lines_.size()) - 1) * lineHeight();
    textTop_ = std::clamp(textTop_ + pixels, std::min(lastLineAtTop, textRect().bottom() + 1), textRect().bottom() + 1);
    setPaused(true);
    update(textRect());
}

void ScrollingPanel::keyPressEvent(QKeyEvent* event) {
    if (!active_ || event->modifiers() != Qt::NoModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    // A page is one line less than the visible height, so a line of the old page stays in view: 80
    // for a height of 100 and lines of 20. It is never less than one line.
    const int page = std::max(lineHeight(), textRect().height() - lineHeight());
    switch (event->key()) {
    case Qt::Key_Space:
        setPaused(!paused_);
        emit pauseToggled(paused_);
        break;
    case Qt::Key_Up:
        scrollBy(lineHeight());
        break;
    case Qt::Key_Down:
        scrollBy(-lineHeight());
        break;
    case Qt::Key_PageUp:
        scrollBy(page);
        break;
    case Qt::Key_PageDown:
        scrollBy(-page);
        break;
    case Qt::Key_Home:
        // The difference brings the first line to the top edge: from textTop_ 40 and top 0 it is
        // -40.
        scrollBy(textRect().top() - textTop_);
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ScrollingPanel::restart() {
    // QRect's bottom is the last row inside, so one more starts the text just out of sight.
    textTop_ = textRect().bottom() + 1;
    update();
}

void ScrollingPanel::setTimerDriven(bool driven) {
    timerDriven_ = driven;
    if (!driven)
        timer_.stop();
    else if (active_ && !paused_)
        timer_.start();
}

int ScrollingPanel::lineHeight() const {
    return fontMetrics().height();
}

QSize ScrollingPanel::pictureSize() const {
    return picture_.deviceIndependentSize().toSize();
}

QRect ScrollingPanel::pictureRect() const {
    const QRect area = contentsRect();
    const QSize size = pictureSize().boundedTo(area.size());
    return QRect(area.left(), area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

QRect ScrollingPanel::textRect() const {
    QRect area = contentsRect();
    area.setLeft(area.left() + pictureSize().width());
    return area;
}

void ScrollingPanel::step() {
    if (!active_)
        return;
    --textTop_;
    // Five lines of 20 pixels are gone from an area starting at 0 when textTop_ reaches -100.
    if (textTop_ + lines_.size() * lineHeight() <= textRect().top()) {
        setActive(false);
        return;
    }
    update(textRect());
}

// isVisibleTo asks whether a child would show if the panel did, so this also works before the
// panel is on screen. Children already hidden on their own account are not recorded and stay
// hidden later.
void ScrollingPanel::hideChildren() {
    hiddenChildren_.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(this)) {
            hiddenChildren_.append(child);
            child->hide();
        }
    }
}

void ScrollingPanel::showChildren() {
    // A child deleted while the panel was on leaves a null pointer here.
    for (const QPointer<QWidget>& child : hiddenChildren_)
        if (child)
            child->show();
    hiddenChildren_.clear();
}

void ScrollingPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!active_)
        return;
    QPainter painter(this);
    // A picture with more pixels than the screen (a sharper one on a screen scaled by 1.25) is scaled down smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull())
        painter.drawImage(pictureRect(), picture_);
    const QRect area = textRect();
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = lineHeight();
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const int top = textTop_ + static_cast<int>(i) * height;
        // Lines wholly above the area are skipped, and the first one below it ends the loop, since
        // the tops only grow.
        if (top + height <= area.top())
            continue;
        if (top > area.bottom())
            break;
        painter.drawText(QRect(area.left(), top, area.width(), height), Qt::AlignHCenter | Qt::AlignTop, lines_[i]);
    }
}
