#pragma once
// A panel that scrolls lines of text upward beside a picture. While it is on, its own children are hidden, the
// picture stands at the left edge, vertically centred, and the lines, each centred, rise one pixel per step
// from the bottom edge. When the last line has left the top edge the panel switches itself off and shows its
// children again (the focus stays where it is). With the keyboard focus, Space stops and resumes the scroll and the
// arrow and page keys move the text by hand (which stops it); assistive tools read the whole text at once.

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QAccessibleInterface;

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
    // Stopped by the user; the text stays where it is until resumed, moved or replaced.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    // The text the panel shows, line by line.
    QString shownText() const { return lines_.join(QLatin1Char('\n')); }

    // Moves the text up one pixel, as the timer does every StepMilliseconds while the panel is on.
    void step();
    // Without the timer only step() moves the text (tests step the panel by hand).
    void setTimerDriven(bool driven);
    // Top edge of the first line, in the panel's coordinates.
    int textTop() const { return textTop_; }
    QRect pictureRect() const;
    QRect textRect() const;
    int lineHeight() const;

    // What assistive tools see: a panel of controls while off, the text as a read-only label while on.
    static QAccessibleInterface* accessible(ScrollingPanel* panel);

signals:
    void activeChanged(bool active);
    // Space stopped or resumed the scroll.
    void pauseToggled(bool paused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void scrollBy(int pixels);
    void textChanged();
    QSize pictureSize() const;
    void restart();
    void hideChildren();
    void showChildren();

    QStringList lines_;
    QImage picture_;
    bool active_ = false;
    bool timerDriven_ = true;
    bool paused_ = false;
    int textTop_ = 0;
    QTimer timer_{this};
    QList<QPointer<QWidget>> hiddenChildren_;
};
