#include "widgets/DateEdit.h"

#include "platform/QtTranslations.h"
#include "widgets/Announcement.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace {
// The editor sits in a 90-pixel slot; the line edit's own action buttons take 22 pixels and would hide
// part of "24.10.1974", so the drop-down button is a narrow one of our own.
constexpr int buttonWidth = 14;

QIcon arrowIcon(const QColor& color, qreal ratio) {
    const QSize size(9, 9);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPointF arrow[] = {{0.5, 2.5}, {8.5, 2.5}, {4.5, 6.8}};
    painter.drawPolygon(arrow, 3);
    return QIcon(pixmap);
}

// A press on the drop-down button while the calendar is open closes it; without this the press would be
// replayed to the button, which would open the calendar again at once.
class CalendarPopup : public QFrame {
public:
    CalendarPopup(QWidget* opener, QWidget* parent) : QFrame(parent, Qt::Popup), opener_(opener) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = opener_->mapFromGlobal(event->globalPosition().toPoint());
        setAttribute(Qt::WA_NoMouseReplay, opener_->rect().contains(at));
        QFrame::mousePressEvent(event);
    }

private:
    QWidget* opener_;
};

// Said by the marked field: to the eye in its tooltip, to a screen reader before the field's own description.
QString NoDateTip() {
    return DateEdit::tr("Такой даты нет: введите дату в виде ДД.ММ.ГГГГ");
}
QString NoDateDescription() {
    return DateEdit::tr("Такой даты нет. ");
}
const QColor MarkColour(192, 0, 0);

// While the user is still typing, "24.1" may yet become a date; a text with its year written out is finished.
bool typedOut(const QString& text) {
    if (text.size() >= 10)
        return true;
    const QList<QStringView> parts = QStringView(text).split(u'.');
    const auto digits = [](QStringView part, qsizetype least, qsizetype most) {
        return part.size() >= least && part.size() <= most &&
               std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    return parts.size() == 3 && digits(parts[0], 1, 2) && digits(parts[1], 1, 2) && digits(parts[2], 4, 4);
}

// Digits and dots, at most ten: a validator of its own, as a regular expression would be compiled while the window
// opens.
class DateAlphabet : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        const bool allowed = input.size() <= 10 && std::all_of(input.cbegin(), input.cend(), [](QChar c) {
                                 return (c >= u'0' && c <= u'9') || c == u'.';
                             });
        return allowed ? Acceptable : Invalid;
    }
};

QDate calendarDay(DateValue value) {
    const DecodedDate d = decodeDate(value);
    return QDate(d.year, d.month, d.day);
}
} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    // Intermediate texts ("24.1", "24..") must stay possible while typing, so only the alphabet and the
    // length are checked here; date() decides whether the text is a date.
    setValidator(new DateAlphabet(this));
    setMaxLength(10);
    // The mark first, so that the handlers of changed() find it in place.
    connect(this, &QLineEdit::textChanged, this, &DateEdit::updateMark);
    connect(this, &QLineEdit::textChanged, this, &DateEdit::changed);

    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("calendarButton"));
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    button_->setIconSize(QSize(9, 9));
    button_->setToolTip(DateEdit::tr("Календарь (Alt+Вниз)"));
    button_->setAccessibleName(DateEdit::tr("Открыть календарь"));
    button_->setIcon(arrowIcon(palette().color(QPalette::ButtonText), devicePixelRatioF()));
    connect(button_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    setTextMargins(0, 0, buttonWidth, 0);
}

// Four calendars cost the window's start-up more than anything else it shows; each is made when first opened.
QCalendarWidget* DateEdit::ensureCalendar() const {
    if (calendar_)
        return calendar_;
    auto* self = const_cast<DateEdit*>(this);
    auto* frame = new CalendarPopup(button_, self);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    popup_ = frame;
    calendar_ = new QCalendarWidget(frame);
    calendar_->setLocale(interfaceLocale());
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setAccessibleName(DateEdit::tr("Календарь"));
    calendar_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, self, &DateEdit::pickDay);
    connect(calendar_, &QCalendarWidget::activated, self, &DateEdit::pickDay);
    calendarNews_ = new Announcement(frame);
    nameCalendarParts();
    // The day grid is a table without headers a screen reader could use: the month and the day are said instead.
    connect(calendar_, &QCalendarWidget::currentPageChanged, self, [this] { announceCalendar(); });
    connect(calendar_, &QCalendarWidget::selectionChanged, self, [this] { announceCalendar(); });
    return calendar_;
}

void DateEdit::nameCalendarParts() const {
    const struct {
        const char* part;
        const char* name;
    } parts[] = {
        {"qt_calendar_prevmonth", QT_TRANSLATE_NOOP("DateEdit", "Предыдущий месяц")},
        {"qt_calendar_nextmonth", QT_TRANSLATE_NOOP("DateEdit", "Следующий месяц")},
        {"qt_calendar_monthbutton", QT_TRANSLATE_NOOP("DateEdit", "Месяц")},
        {"qt_calendar_yearbutton", QT_TRANSLATE_NOOP("DateEdit", "Год")},
        {"qt_calendar_yearedit", QT_TRANSLATE_NOOP("DateEdit", "Год")},
        {"qt_calendar_calendarview", QT_TRANSLATE_NOOP("DateEdit", "Дни месяца")},
    };
    for (const auto& entry : parts)
        if (auto* part = calendar_->findChild<QWidget*>(QLatin1String(entry.part)))
            part->setAccessibleName(DateEdit::tr(entry.name));
}

void DateEdit::announceCalendar() const {
    // Once for all the changes of one key press; the month and year only when they are new.
    if (calendarNewsPending_)
        return;
    calendarNewsPending_ = true;
    QTimer::singleShot(0, calendarNews_, [this] {
        calendarNewsPending_ = false;
        const QLocale names = calendar_->locale();
        QString text = names.toString(calendar_->selectedDate(), QStringLiteral("dddd, d MMMM yyyy"));
        const int month = calendar_->yearShown() * 12 + calendar_->monthShown();
        if (month != announcedMonth_)
            text = DateEdit::tr("%1 %2. %3")
                       .arg(names.standaloneMonthName(calendar_->monthShown()))
                       .arg(calendar_->yearShown())
                       .arg(text);
        announcedMonth_ = month;
        calendarNews_->sayNow(text);
    });
}

DateValue DateEdit::date() const {
    return parseDateText(text()).value_or(0);
}

void DateEdit::setDate(DateValue date) {
    // The editor holds calendar days only; a time of day would not fit its text.
    setText(date == 0 ? QString() : dateText(static_cast<DateValue>(dayNumber(date))));
}

bool DateEdit::holdsNoDate() const {
    return !text().isEmpty() && !parseDateText(text());
}

void DateEdit::updateMark() {
    const bool mark = holdsNoDate() && (!hasFocus() || typedOut(text()));
    // The window may have described the field anew meanwhile; the mark goes back in front.
    describeMark();
    if (mark == marked_)
        return;
    marked_ = mark;
    setToolTip(mark ? NoDateTip() : QString());
    describeMark();
    update();
}

void DateEdit::describeMark() {
    QString description = accessibleDescription();
    if (description.startsWith(NoDateDescription()) == marked_)
        return;
    if (marked_)
        description.prepend(NoDateDescription());
    else
        description.remove(0, NoDateDescription().size());
    setAccessibleDescription(description);
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    updateMark();
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    updateMark();
}

void DateEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!marked_)
        return;
    // A frame twice as thick as the plain one, so that the mark shows without its colour too.
    QPainter painter(this);
    painter.setPen(QPen(MarkColour, 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

QCalendarWidget* DateEdit::calendar() const {
    return ensureCalendar();
}

bool DateEdit::isCalendarShown() const {
    return popup_ && popup_->isVisible();
}

void DateEdit::showCalendar() {
    if (!isEnabled() || isReadOnly())
        return;
    const DateValue current = date();
    ensureCalendar()->setSelectedDate(current == 0 ? QDate::currentDate() : calendarDay(current));

    popup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QSize size = popup_->size();
    if (const QScreen* where = screen()) {
        const QRect room = where->availableGeometry();
        if (at.y() + size.height() > room.bottom() + 1)
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - size.width())));
        at.setY(qMax(room.top(), at.y()));
    }
    popup_->move(at);
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
    announcedMonth_ = 0;
    announceCalendar();
}

void DateEdit::pickDay(const QDate& day) {
    popup_->hide();
    if (const auto value = encodeDate(day.year(), day.month(), day.day()))
        setDate(*value);
    setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        showCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeButton();
}

void DateEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        button_->setIcon(arrowIcon(palette().color(QPalette::ButtonText), devicePixelRatioF()));
    if (event->type() == QEvent::StyleChange)
        placeButton();
}

void DateEdit::placeButton() {
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    button_->setGeometry(width() - frame - buttonWidth, frame, buttonWidth, height() - 2 * frame);
}
