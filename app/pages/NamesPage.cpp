#include "app/pages/NamesPage.h"

#include "app/Settings.h"
#include "app/WindowLook.h"
#include "app/pages/LaterPage.h"
#include "app/pages/PageHost.h"

#include "content/ContentError.h"
#include "content/NameLists.h"
#include "platform/Desktop.h"
#include "platform/TextLines.h"
#include "ui_NamesPage.h"

#include <QEvent>
#include <algorithm>
#include <exception>

namespace {
QStringList builtInNames(const QString& category) {
    std::optional<QStringList> names = LoadResourceLines(category);
    if (!names)
        throw ContentError(NamesPage::tr("Список имен «%1» не найден в программе.").arg(category));
    return *names;
}

QStringList ownNames(const QString& category) {
    return readOwnList(category).value_or(QStringList());
}

QString shownCategory(const Ui::NamesPage& ui) {
    return nameCategory(ui.Pol->currentIndex(), ui.Tip->currentIndex());
}

QStringList listedNames(const QComboBox& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.itemText(i);
    return names;
}
} // namespace

NamesPage::NamesPage(QWidget* sheet, PageHost& host) : ui(new Ui::NamesPage), host_(host) {
    fillWithForm(*ui, sheet);
    lookOfActionButton(ui->RandomName);
    connect(ui->Pol, &QComboBox::activated, this, host_.userAction([this] { PolChange(); }));
    connect(ui->Tip, &QComboBox::activated, this, host_.userAction([this] { PolChange(); }));
    connect(ui->List, &DropDownList::closedUp, this, host_.userAction([this] { ListCloseUp(); }));
    connect(ui->RandomName, &QPushButton::clicked, this, host_.userAction([this] { RandomNameClick(); }));
    // Names join the list only through ListCloseUp, in their alphabetical place.
    ui->List->setInsertPolicy(QComboBox::NoInsert);
    for (QLabel* count : {ui->LCount, ui->AllCount}) {
        QFont bold = count->font();
        bold.setBold(true);
        count->setFont(bold);
    }
}

NamesPage::~NamesPage() = default;

void NamesPage::PolChange() {
    ui->List->clear();
    const bool ownLists = host_.settings().isOn(Settings::OwnNameLists);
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

void NamesPage::ListCloseUp() {
    // The list shows the own names exactly when it is editable: ticking "Свои списки имен" takes effect at the
    // next PolChange, and the built-in names shown until then must not end up in an own file.
    const QString typed = ui->List->currentText();
    if (!ui->List->isEditable() || typed.trimmed().isEmpty())
        return;
    QStringList names = listedNames(*ui->List);
    const qsizetype place = insertName(names, typed);
    if (place >= 0) {
        ui->List->insertItem(static_cast<int>(place), names[place]);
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
    // The file may hold names that another window added since this list was read: they join the list.
    const QStringList written = addToOwnList(shownCategory(*ui), names);
    if (written != names)
        showOwnNames(written, typed.trimmed());
    if (countFailure)
        std::rethrow_exception(countFailure);
}

void NamesPage::showOwnNames(const QStringList& names, const QString& current) {
    ui->List->clear();
    ui->List->addItems(names);
    const auto same = std::find_if(names.cbegin(), names.cend(), [&current](const QString& name) {
        return name.compare(current, Qt::CaseInsensitive) == 0;
    });
    ui->List->setCurrentIndex(same == names.cend() ? -1 : static_cast<int>(same - names.cbegin()));
    ui->LCount->setText(QString::number(ui->List->count()));
}

void NamesPage::RandomNameClick() {
    const int count = ui->List->count();
    const int pick = host_.desktop().clock->randomBelow(count);
    if (count > 0)
        ui->List->setCurrentIndex(pick);
    host_.showOnResultLine(ui->List->currentText());
}

int NamesPage::TotalNameCount(bool ownLists) {
    qsizetype total = 0;
    for (const QString& category : nameCategories())
        total += (ownLists ? ownNames(category) : builtInNames(category)).size();
    return static_cast<int>(total);
}
