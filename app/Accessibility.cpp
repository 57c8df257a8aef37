// What assistive tools and keyboard users need from the window: a name and a hint for every control, a sensible
// tab order, and Enter on the default button of each tab. Nothing here changes what the window looks like.
#include "app/UNasc.h"

#include "ui_UNasc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

namespace {
struct ControlName {
    const char* control;
    const char* label; // the label beside the control, whose text names it
    const char* name;  // our own name, where no label says it
    const char* hint;  // where the control has no tooltip to serve as its description
};

const ControlName controlNames[] = {
    {"DateControl", nullptr, "Вкладки", nullptr},
    {"DefLog", "Label6", nullptr, nullptr},
    {"Alias", "Label7", nullptr, nullptr},
    {"DateFater", "Label14", nullptr, "Дата рождения Адама, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь"},
    {"DateMutter", "Label15", nullptr, "Дата рождения Евы, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь"},
    {"DateX", "Label16", nullptr, "Дата зачатия, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь"},
    {"BebiName", "Label4", nullptr, nullptr},
    {"PData", "Label1", nullptr, "День, от которого ищется период, ДД.ММ.ГГГГ; Alt+Вниз открывает календарь"},
    {"Pol", "Label19", nullptr, nullptr},
    {"Tip", "Label20", nullptr, nullptr},
    {"List", "Label21", nullptr, nullptr},
    {"MinYear", nullptr, "Возраст Адама: минимальный", "Меняется стрелками вверх и вниз"},
    {"MaxYear", nullptr, "Возраст Адама: максимальный", "Меняется стрелками вверх и вниз"},
    {"Result", nullptr, nullptr, "Результат"}, // named by its text, so a new result is announced as a new name
    {"btNow", nullptr, "Сегодня", "Дата зачатия и начало периода становятся сегодняшним днем"},
    {"btLog", nullptr, "Логфайл", "Показать или скрыть логфайл"},
    {"btHelp", nullptr, "Справка", "Показать или скрыть справку"},
    {"LogView", nullptr, "Записи логфайла", "Клавиша меню: сохранить в календарь"},
    {"Memo", nullptr, "Текст справки", nullptr},
    {"LinkBox", nullptr, "Содержание справки", nullptr},
    {"SodBox", nullptr, "Знаки зодиака", nullptr},
    {"sovmest", nullptr, "Совместимость знаков", nullptr},
    {"btHide", nullptr, "Закрыть панель", nullptr},
};

// Within each tab from top to bottom and left to right, then the buttons under the tabs, then the lower panel.
const char* const tabOrder[] = {
    "DateControl", "DefLog",     "Alias",   "DateFater", "DateMutter", "DateX",     "btOK",    "BebiName",
    "PData",       "btYearView", "btYes",   "btForward", "Pol",        "Tip",       "List",    "AddName",
    "RandomName",  "SodBox",     "sovmest", "Start",     "SavLog",     "RandImage", "Attach",  "MinYear",
    "MaxYear",     "btNow",      "btLog",   "btHelp",    "LogView",    "Memo",      "LinkBox", "btDel",
    "btDelall",    "btPreview",  "btPrint", "btMail",    "btHide",
};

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
} // namespace

void TfmNasc::setUpAccessibility() {
    setAccessibleName(ApplicationTitle);
    nameControls();

    installEventFilter(new DefaultButtonKeys(ui->DateControl, this));
}

void TfmNasc::nameControls() {
    for (QWidget* control : findChildren<QWidget*>())
        if (!control->toolTip().isEmpty())
            nameControl(control, QString(), spokenText(control->toolTip()));
    for (const ControlName& entry : controlNames) {
        QWidget* control = findChild<QWidget*>(QLatin1String(entry.control));
        if (!control)
            continue;
        QString name = entry.name ? QString::fromUtf8(entry.name) : QString();
        if (auto* label = entry.label ? findChild<QLabel*>(QLatin1String(entry.label)) : nullptr) {
            label->setBuddy(control);
            name = spokenText(label->text());
        }
        nameControl(control, name, entry.hint ? QString::fromUtf8(entry.hint) : QString());
    }
    ui->DateControl->tabBar()->setAccessibleName(ui->DateControl->accessibleName());
}

void TfmNasc::orderTabStops() {
    QWidget* previous = nullptr;
    for (const char* name : tabOrder) {
        QWidget* control = findChild<QWidget*>(QLatin1String(name));
        if (!control)
            continue;
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}
