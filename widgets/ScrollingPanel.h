#pragma once
// A panel that scrolls lines of text upward beside a picture. While it is on, its own children are hidden, the
// picture stands at the left edge, vertically centred, and the lines, each centred, rise one pixel per step
// from the bottom edge. When the last line has left the top edge the panel switches itself off and shows its
// children again.

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class ScrollingPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int StepMilliseconds = 30;

    explicit ScrollingPanel(QWidget* parent = nullptr);

    // Leading empty lines are dropped. New lines start the scroll again from the bottom.
    void setLines(const QStringList& lines);
    QStringList lines() const { return lines_; }
    // The colour of the picture's lower-left pixel is drawn as transparent. A picture with a device pixel ratio
    // takes its logical size.
    void setPicture(const QImage& picture);
    QImage picture() const { return picture_; }

    void setActive(bool active);
    bool isActive() const { return active_; }

    // Moves the text up one pixel, as the timer does every StepMilliseconds while the panel is on.
    void step();
    // Without the timer only step() moves the text (tests step the panel by hand).
    void setTimerDriven(bool driven);
    // Top edge of the first line, in the panel's coordinates.
    int textTop() const { return textTop_; }
    QRect pictureRect() const;
    QRect textRect() const;
    int lineHeight() const;

signals:
    void activeChanged(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pictureSize() const;
    void restart();
    void hideChildren();
    void showChildren();

    QStringList lines_;
    QImage picture_;
    bool active_ = false;
    bool timerDriven_ = true;
    int textTop_ = 0;
    QTimer timer_{this};
    QList<QPointer<QWidget>> hiddenChildren_;
};
