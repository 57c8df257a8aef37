// What assistive tools and keyboard users need from the window: a name and a hint for every control, a sensible
// tab order, and Enter on the default button of each tab. Nothing here changes what the window looks like.
#include "app/UNasc.h"

#include "ui_UNasc.h"
#include "widgets/Announcement.h"
#include "widgets/CalendarDaysAccessible.h"
#include "widgets/DateEdit.h"
#include "widgets/LineEditAccessible.h"
#include "widgets/ListEntryFocus.h"
#include "widgets/ScrollingPanel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {
// A list box without a line edit: Qt 6.4 gives Orca neither a selection nor a text to read its value from, so Orca
// said only its label. Its shown entry is its text here, and its entries are its child, the list of its drop-down,
// as Qt's own list box has them.
class AccessibleListBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleListBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? shown() : QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            sayCurrentEntryOnFocusBeforeOpening(box());
            box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString shown() const { return box()->currentText(); }
};

// Screen readers take the nearest ancestor that is a frame (a window) for the window a control lives in, and drop
// the focus events of one that is not active. Qt shows a plain QWidget window as a filler and every plain QFrame
// as a frame; here the window is a window, and frames and page stacks that only hold controls are panels.
// Qt 6.4 asks for a control's interface at the first event about it, even during set-up, and keeps it.
QAccessibleInterface* accessibleWithRole(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The window, and any other plain window of the program (a widget's own class, then QWidget's).
    if (className == QLatin1String("TfmNasc") ||
        (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (auto* panel = qobject_cast<ScrollingPanel*>(widget); panel && className == QLatin1String("ScrollingPanel"))
        return ScrollingPanel::accessible(panel);
    if (auto* box = qobject_cast<QComboBox*>(widget);
        box && !box->isEditable() && className == QLatin1String("QComboBox"))
        return new AccessibleListBox(box);
    // Every line edit (the date fields, Qt's own dialogs), asked for by its most basic class.
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && className == QLatin1String("QLineEdit"))
        return lineEditAccessible(edit);
    if (className == QLatin1String("ClickLabel") && widget->objectName() == QLatin1String("lbHome"))
        return new QAccessibleWidget(widget, QAccessible::Link);
    if (auto* announcement = qobject_cast<Announcement*>(widget);
        announcement && className == QLatin1String("Announcement"))
        return Announcement::accessible(announcement);
    if (auto* days = qobject_cast<QTableView*>(widget);
        days && widget->objectName() == QLatin1String("qt_calendar_calendarview"))
        return calendarDaysAccessible(days);
    if (!widget->isWindow() && (className == QLatin1String("QFrame") || className == QLatin1String("QStackedWidget")))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

// A list box that was given a line edit after its first event kept the interface of one without: it gets Qt's now.
void forgetListBoxInterfaces(const QWidget* window) {
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!box->isEditable())
            continue;
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            dynamic_cast<AccessibleListBox*>(face))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    }
}

struct ControlName {
    const char* control;
    const char* label; // the label beside the control, whose text names it
    const char* name;  // our own name, where no label says it
    const char* hint;  // where the control has no tooltip to serve as its description
};

const ControlName controlNames[] = {
    {"DateControl", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Вкладки"), nullptr},
    {"DefLog", "Label6", nullptr, nullptr},
    {"Alias", "Label7", nullptr, nullptr},
    {"DateFater", "Label14", nullptr,
     QT_TRANSLATE_NOOP("TfmNasc", "Дата рождения Адама, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь")},
    {"DateMutter", "Label15", nullptr,
     QT_TRANSLATE_NOOP("TfmNasc", "Дата рождения Евы, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь")},
    {"DateX", "Label16", nullptr,
     QT_TRANSLATE_NOOP("TfmNasc", "Дата зачатия, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь")},
    {"BebiName", "Label4", nullptr, nullptr},
    {"PData", "Label1", nullptr,
     QT_TRANSLATE_NOOP("TfmNasc", "День, от которого ищется период, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь")},
    {"Pol", "Label19", nullptr, nullptr},
    {"Tip", "Label20", nullptr, nullptr},
    {"List", "Label21", nullptr, nullptr},
    {"MinYear", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Возраст Адама: минимальный"),
     QT_TRANSLATE_NOOP("TfmNasc", "Меняется стрелками вверх и вниз")},
    {"MaxYear", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Возраст Адама: максимальный"),
     QT_TRANSLATE_NOOP("TfmNasc", "Меняется стрелками вверх и вниз")},
    {"Result", nullptr, nullptr,
     QT_TRANSLATE_NOOP("TfmNasc", "Результат")}, // named by its text; each new one is also announced
    {"btNow", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Сегодня"),
     QT_TRANSLATE_NOOP("TfmNasc", "Дата зачатия и начало периода становятся сегодняшним днем")},
    {"btLog", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Показать логфайл"),
     QT_TRANSLATE_NOOP("TfmNasc", "Показать или скрыть логфайл")},
    {"btHelp", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Справка"),
     QT_TRANSLATE_NOOP("TfmNasc", "Показать или скрыть справку")},
    {"LogView", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Записи логфайла"),
     QT_TRANSLATE_NOOP("TfmNasc", "Клавиша меню: сохранить в календарь")},
    {"Memo", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Текст справки"), nullptr},
    {"LinkBox", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Содержание справки"), nullptr},
    {"SodBox", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Знаки зодиака"), nullptr},
    {"SodText", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Текст знака"),
     QT_TRANSLATE_NOOP("TfmNasc", "Пробел останавливает и продолжает прокрутку, стрелки прокручивают текст")},
    {"sovmest", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Совместимость знаков"), nullptr},
    {"btHide", nullptr, QT_TRANSLATE_NOOP("TfmNasc", "Закрыть панель"), nullptr},
    {"lbHome", nullptr, nullptr,
     QT_TRANSLATE_NOOP("TfmNasc", "Домашняя страница программы, Enter открывает ее в браузере")},
};

// The window's controls by name, found in one pass over them: each search by name walks the whole window.
class ControlsByName {
public:
    explicit ControlsByName(const QList<QWidget*>& controls) {
        for (QWidget* control : controls)
            if (!control->objectName().isEmpty() && !controls_.contains(control->objectName()))
                controls_.insert(control->objectName(), control);
    }
    QWidget* find(const char* name) const { return controls_.value(QLatin1String(name)); }

private:
    QHash<QString, QWidget*> controls_;
};

// Within each tab from top to bottom and left to right, then the buttons under the tabs, then the lower panel. A
// page named here stands for its controls in the order of their places, so a setting added to it needs no entry.
const char* const tabOrder[] = {
    "DateControl", "DefLog",  "Alias",     "DateFater", "DateMutter", "DateX",  "btOK",    "BebiName",   "PData",
    "btYearView",  "btYes",   "btForward", "Pol",       "Tip",        "List",   "AddName", "RandomName", "SodBox",
    "SodText",     "sovmest", "TabSheet3", "btNow",     "btLog",      "btHelp", "lbHome",  "LogView",    "Memo",
    "LinkBox",     "btDel",   "btDelall",  "btPreview", "btPrint",    "btMail", "btHide",
};
const char* const pagesInPlaceOrder[] = {"TabSheet3"};

// The controls of `page` that the keyboard reaches, from top to bottom and left to right.
std::vector<QWidget*> controlsInPlaceOrder(const QWidget* page) {
    std::vector<QWidget*> controls;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->focusPolicy() & Qt::TabFocus)
            controls.push_back(control);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return controls;
}

struct DefaultButton {
    const char* page;
    const char* button;
};
const DefaultButton defaultButtons[] = {
    {"TabSheet1", "btOK"},
    {"TabSheet2", "btYes"},
    {"TabSheet4", "RandomName"},
};

QString spokenText(const QString& text) {
    return text.simplified();
}

// Names a control and whatever takes its focus in its place (the line edit inside a spin box).
void nameControl(QWidget* control, const QString& name, const QString& description) {
    for (QWidget* part = control; part; part = part->focusProxy()) {
        if (!name.isEmpty())
            part->setAccessibleName(name);
        if (!description.isEmpty())
            part->setAccessibleDescription(description);
        if (part->focusProxy() == part)
            break;
    }
}

// Enter presses the focused push or tool button, and elsewhere the default button of the tab that holds the
// focus, as in a dialog. The window is no dialog, so Qt's own default buttons do not apply.
class DefaultButtonKeys : public QObject {
public:
    DefaultButtonKeys(QTabWidget* tabs, QWidget* window) : QObject(window), tabs_(tabs), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QAbstractButton* target = buttonFor(QApplication::focusWidget());
        if (!target || !target->isEnabled() || !target->isVisible())
            return false;
        target->click();
        return true;
    }

private:
    QAbstractButton* buttonFor(QWidget* focus) const {
        if (!focus)
            return nullptr;
        if (qobject_cast<QPushButton*>(focus) || qobject_cast<QToolButton*>(focus))
            return static_cast<QAbstractButton*>(focus);
        const QWidget* page = focus == tabs_->tabBar() ? tabs_->currentWidget() : focus;
        // Looked up at the key press: a page's controls may be made after the window.
        for (const DefaultButton& entry : defaultButtons) {
            const auto* holder = window_->findChild<QWidget*>(QLatin1String(entry.page));
            if (holder && (holder == page || holder->isAncestorOf(page)))
                return window_->findChild<QAbstractButton*>(QLatin1String(entry.button));
        }
        return nullptr;
    }

    QTabWidget* tabs_;
    QWidget* window_;
};
// Qt draws the focus mark only once the keyboard has moved the focus in a window; the window's first focus is the
// keyboard's too, so the mark is on from the window's first activation.
class FocusMarkAtStart : public QObject {
public:
    explicit FocusMarkAtStart(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowActivate) {
            window_->setAttribute(Qt::WA_KeyboardFocusChange);
            if (QWidget* focus = window_->focusWidget())
                focus->update();
            deleteLater();
            window_->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* window_;
};
} // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWithRole);
        return true;
    }();
    Q_UNUSED(installed);
}

void TfmNasc::setUpAccessibility() {
    setAccessibleName(ApplicationTitle);
    nameControls();
    announcement_ = new Announcement(this);
    announcement_->setObjectName(QStringLiteral("Announcement"));
    // The window opens with the keyboard on the tabs, whatever the order of the form, and shows where it is.
    ui->DateControl->setFocus();
    installEventFilter(new FocusMarkAtStart(this));

    installEventFilter(new DefaultButtonKeys(ui->DateControl, this));
}

void TfmNasc::announce(const QString& text) {
    announcement_->say(text);
}

void TfmNasc::nameControls() {
    forgetListBoxInterfaces(this);
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls)
        if (!control->toolTip().isEmpty())
            nameControl(control, QString(), spokenText(control->toolTip()));
    const ControlsByName named(controls);
    for (const ControlName& entry : controlNames) {
        QWidget* control = named.find(entry.control);
        if (!control)
            continue;
        QString name = entry.name ? tr(entry.name) : QString();
        if (auto* label = entry.label ? qobject_cast<QLabel*>(named.find(entry.label)) : nullptr) {
            label->setBuddy(control);
            name = spokenText(label->text());
        }
        nameControl(control, name, entry.hint ? tr(entry.hint) : QString());
        // Each date field's drop-down button says whose calendar it opens.
        if (auto* button = qobject_cast<DateEdit*>(control) ? control->findChild<QToolButton*>() : nullptr)
            button->setAccessibleName(tr("Календарь: %1").arg(name));
    }
    ui->DateControl->tabBar()->setAccessibleName(ui->DateControl->accessibleName());
    // A new entry chosen with the arrows is said at once; Orca ignores the events Qt sends for it.
    for (QComboBox* box : findChildren<QComboBox*>()) {
        if (box->isEditable() || box->property("announcesEntry").toBool())
            continue;
        box->setProperty("announcesEntry", true);
        // Orca 43 finds no position in a closed box, Qt 6.4 giving it no selection to count from: the news says it.
        // An entry chosen in the drop-down is said by the box as it takes the focus back.
        sayCurrentEntryOnFocus(box);
        connect(box, &QComboBox::currentIndexChanged, this, [this, box](int entry) {
            if (box->hasFocus() && !isShownOrJustHidden(box->view()) && entry >= 0)
                announce(tr("%1, %2 из %3").arg(box->currentText()).arg(entry + 1).arg(box->count()));
        });
    }
}

void TfmNasc::orderTabStops() {
    // The home link comes first in the form: it takes the keyboard only now, or it would take the window's first focus.
    ui->lbHome->setFocusPolicy(Qt::TabFocus);
    const ControlsByName named(findChildren<QWidget*>());
    QWidget* previous = nullptr;
    for (const char* name : tabOrder) {
        QWidget* control = named.find(name);
        if (!control)
            continue;
        std::vector<QWidget*> controls{control};
        if (std::find_if(std::begin(pagesInPlaceOrder), std::end(pagesInPlaceOrder),
                         [name](const char* page) { return qstrcmp(page, name) == 0; }) != std::end(pagesInPlaceOrder))
            controls = controlsInPlaceOrder(control);
        for (QWidget* next : controls) {
            if (previous)
                setTabOrder(previous, next);
            previous = next;
        }
    }
}
