#include "app/YearViewLink.h"

#include "widgets/DateEdit.h"
#include "yearview/YearWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

YearViewLink::YearViewLink(YearViewControls controls, ModalBoxes& boxes, RegistryBackend& store, QString settingsKey)
    : YearViewHost(controls.mainWindow), controls_(std::move(controls)), boxes_(boxes), store_(store),
      settingsKey_(std::move(settingsKey)) {
    setObjectName(QStringLiteral("YearViewLink"));
    for (DateEdit* date : {controls_.fatherBirth, controls_.motherBirth, controls_.conception})
        connect(date, &DateEdit::changed, this, &YearViewHost::inputsChanged);
    for (QSpinBox* limit : {controls_.minYear, controls_.maxYear})
        connect(limit, &QSpinBox::valueChanged, this, &YearViewHost::inputsChanged);
    connect(controls_.wish, &QComboBox::currentIndexChanged, this, &YearViewHost::inputsChanged);
    connect(controls_.wish, &QComboBox::editTextChanged, this, &YearViewHost::inputsChanged);
    controls_.mainWindow->installEventFilter(this);
}

YearViewLink::~YearViewLink() = default;

YearInputs YearViewLink::inputs() const {
    YearInputs in;
    in.fatherBirth = controls_.fatherBirth->date();
    in.motherBirth = controls_.motherBirth->date();
    in.conception = controls_.conception->date();
    in.limits = controls_.limits();
    in.wishBoy = controls_.wishesBoy();
    in.today = controls_.today();
    return in;
}

QString YearViewLink::pairAlias() const {
    return controls_.pairAlias ? controls_.pairAlias() : QString();
}

QDateTime YearViewLink::now() const {
    return controls_.now ? controls_.now() : YearViewHost::now();
}

void YearViewLink::open() {
    if (!window_) {
        window_ = std::make_unique<YearWindow>(*this, boxes_, store_, settingsKey_);
        connect(window_.get(), &YearWindow::dayChosen, this, [this](DateValue day) { takeDay(day); });
        window_->restorePlace();
    }
    window_->fitIntoScreen(controls_.mainWindow);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void YearViewLink::takeDay(DateValue day) {
    // As if typed: the date editor's change runs the window's data-entry rules (signs, ages, buttons).
    controls_.conception->setDate(day);
    // The new date is seen where it is typed: on "Данные", in front.
    if (controls_.showDataPage)
        controls_.showDataPage();
    QWidget* main = controls_.mainWindow;
    // Said in the main window after the screen reader has said that window: news of the window left behind would be
    // cut short or lost. A focused date field says its new date itself.
    if (main->focusWidget() != controls_.conception)
        news_ = tr("Дата зачатия: %1").arg(controls_.conception->text());
    if (main->isMinimized())
        main->showNormal();
    main->raise();
    main->activateWindow();
    if (main->isActiveWindow())
        sayNews();
    else
        QTimer::singleShot(1000, this, [this] { sayNews(); });
}

void YearViewLink::sayNews() {
    if (news_.isEmpty())
        return;
    if (controls_.announce)
        controls_.announce(news_);
    news_.clear();
}

bool YearViewLink::eventFilter(QObject* watched, QEvent* event) {
    // The view is a window of its own: left open, it would keep the program running after the main window closed.
    if (watched == controls_.mainWindow && event->type() == QEvent::Close && window_ && window_->isVisible())
        window_->close();
    if (watched == controls_.mainWindow && event->type() == QEvent::WindowActivate)
        sayNews();
    return YearViewHost::eventFilter(watched, event);
}
