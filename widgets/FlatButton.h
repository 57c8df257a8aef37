/*
 * Enter, leave and hide events keep one hover flag; paintEvent draws the entire button from it,
 * the two colours and the palette, without calling QPushButton's own painting.
 */
#pragma once
// Flat button that lights up under the mouse (hot-track colours) and may carry a picture beside its caption.

#include <QColor>
#include <QPushButton>

class FlatButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor hotTrackColor READ hotTrackColor WRITE setHotTrackColor)
    Q_PROPERTY(QColor hotTrackTextColor READ hotTrackTextColor WRITE setHotTrackTextColor)
public:
    explicit FlatButton(QWidget* parent = nullptr);
    QColor hotTrackColor() const { return hotTrackColor_; }
    void setHotTrackColor(const QColor& color);
    QColor hotTrackTextColor() const { return hotTrackTextColor_; }
    void setHotTrackTextColor(const QColor& color);
    bool isHot() const { return hot_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool hasOwnFace() const;
    QColor groundColour() const;
    // A quarter button colour, the rest ground: black on white gives a grey of about 191.
    QColor disabledFace() const;
    QColor disabledCaption() const;

    QColor hotTrackColor_{0x00, 0x00, 0x80};
    QColor hotTrackTextColor_{Qt::white};
    // Disabling the button does not clear this, so paintEvent also checks isEnabled() before
    // lighting up.
    bool hot_ = false;
};
