// The names tab: the names of a category from the built-in lists or from the user's own list files, their
// counts, names typed into the own lists and a name picked at random.
#include "app/UNasc.h"

#include "content/ContentError.h"
#include "content/NameLists.h"
#include "platform/TextLines.h"
#include "ui_UNasc.h"

#include <QEvent>
#include <exception>

namespace {
// Runs `action` whenever the watched widget is shown.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

QStringList builtInNames(const QString& category) {
    std::optional<QStringList> names = LoadResourceLines(category);
    if (!names)
        throw ContentError(QStringLiteral("Список имен «%1» не найден в программе.").arg(category));
    return *names;
}

QStringList ownNames(const QString& category) {
    return readOwnList(category).value_or(QStringList());
}

QString shownCategory(const Ui::TfmNasc& ui) {
    return nameCategory(ui.Pol->currentIndex(), ui.Tip->currentIndex());
}

QStringList listedNames(const QComboBox& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.itemText(i);
    return names;
}
} // namespace

void TfmNasc::connectNameHandlers() {
    new ShowWatcher(ui->TabSheet4, userAction(&TfmNasc::PolChange));
    connect(ui->Pol, &QComboBox::activated, this, userAction(&TfmNasc::PolChange));
    connect(ui->Tip, &QComboBox::activated, this, userAction(&TfmNasc::PolChange));
    connect(ui->List, &DropDownList::closedUp, this, userAction(&TfmNasc::ListCloseUp));
    connect(ui->RandomName, &QPushButton::clicked, this, userAction(&TfmNasc::RandomNameClick));
    // Names join the list only through ListCloseUp, in their alphabetical place.
    ui->List->setInsertPolicy(QComboBox::NoInsert);
}

void TfmNasc::PolChange() {
    ui->List->clear();
    const bool ownLists = ui->AddName->isChecked();
    ui->List->setEditable(ownLists);
    if (ownLists) {
        ui->List->clearEditText();
        // What the user types is what gets added: no completion into a listed name.
        ui->List->setCompleter(nullptr);
    }
    const QString category = shownCategory(*ui);
    QStringList names = ownLists ? ownNames(category) : builtInNames(category);
    sortNames(names);
    ui->List->addItems(names);
    if (!names.isEmpty())
        ui->List->setCurrentIndex(0);
    ui->LCount->setText(QString::number(ui->List->count()));
    ui->AllCount->setText(QString::number(TotalNameCount(ownLists)));
}

void TfmNasc::ListCloseUp() {
    // The list shows the own names exactly when it is editable: ticking "Свои списки имен" takes effect at the
    // next PolChange, and the built-in names shown until then must not end up in an own file.
    const QString typed = ui->List->currentText();
    if (!ui->List->isEditable() || typed.isEmpty())
        return;
    QStringList names = listedNames(*ui->List);
    const qsizetype place = insertName(names, typed);
    if (place >= 0) {
        ui->List->insertItem(static_cast<int>(place), typed);
        ui->List->setCurrentIndex(static_cast<int>(place));
    }
    ui->LCount->setText(QString::number(ui->List->count()));
    // Counted from the files before this name is written: it shows in the total from the next count. Another
    // list that cannot be read is reported after this one is saved, so the typed name is not lost.
    std::exception_ptr countFailure;
    try {
        ui->AllCount->setText(QString::number(TotalNameCount(true)));
    } catch (const ContentError&) {
        countFailure = std::current_exception();
    }
    if (!names.isEmpty())
        writeOwnList(shownCategory(*ui), names);
    if (countFailure)
        std::rethrow_exception(countFailure);
}

void TfmNasc::RandomNameClick() {
    const int count = ui->List->count();
    const int pick = desktop_.clock->randomBelow(count);
    if (count > 0)
        ui->List->setCurrentIndex(pick);
    ui->Result->setText(ui->List->currentText());
}

int TfmNasc::TotalNameCount(bool ownLists) {
    qsizetype total = 0;
    for (const QString& category : nameCategories())
        total += (ownLists ? ownNames(category) : builtInNames(category)).size();
    return static_cast<int>(total);
}
