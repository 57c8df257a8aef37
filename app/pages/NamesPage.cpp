// The names tab: the names of a category from the built-in lists or from the user's own list files, their
// counts, names typed into the own lists and a name picked at random.
#include "app/UNasc.h"

#include "content/ContentError.h"
#include "content/NameLists.h"
#include "platform/TextLines.h"
#include "ui_NamesPage.h"
#include "ui_UNasc.h"

#include <QEvent>
#include <algorithm>
#include <exception>

namespace {
// Runs `action` whenever the watched page is brought into view; restoring a minimised window does not count.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous())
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

void TfmNasc::connectNameHandlers() {
    new ShowWatcher(ui->TabSheet4, userAction(&TfmNasc::PolChange));
}

void TfmNasc::finishNamesPage() {
    lookOfActionButton(namesPage_->RandomName);
    showHeldSettings();
    connect(namesPage_->Pol, &QComboBox::activated, this, userAction(&TfmNasc::PolChange));
    connect(namesPage_->Tip, &QComboBox::activated, this, userAction(&TfmNasc::PolChange));
    connect(namesPage_->List, &DropDownList::closedUp, this, userAction(&TfmNasc::ListCloseUp));
    connect(namesPage_->RandomName, &QPushButton::clicked, this, userAction(&TfmNasc::RandomNameClick));
    // Names join the list only through ListCloseUp, in their alphabetical place.
    namesPage_->List->setInsertPolicy(QComboBox::NoInsert);
    for (QLabel* count : {namesPage_->LCount, namesPage_->AllCount}) {
        QFont bold = count->font();
        bold.setBold(true);
        count->setFont(bold);
    }
    nameControls();
}

void TfmNasc::PolChange() {
    namesPage_->List->clear();
    const bool ownLists = settings_.isOn(Settings::OwnNameLists);
    namesPage_->List->setEditable(ownLists);
    if (ownLists) {
        namesPage_->List->clearEditText();
        // What the user types is what gets added: no completion into a listed name.
        namesPage_->List->setCompleter(nullptr);
    }
    const QString category = shownCategory(*namesPage_);
    QStringList names = ownLists ? ownNames(category) : builtInNames(category);
    sortNames(names);
    namesPage_->List->addItems(names);
    if (!names.isEmpty())
        namesPage_->List->setCurrentIndex(0);
    namesPage_->LCount->setText(QString::number(namesPage_->List->count()));
    namesPage_->AllCount->setText(QString::number(TotalNameCount(ownLists)));
}

void TfmNasc::ListCloseUp() {
    // The list shows the own names exactly when it is editable: ticking "Свои списки имен" takes effect at the
    // next PolChange, and the built-in names shown until then must not end up in an own file.
    const QString typed = namesPage_->List->currentText();
    if (!namesPage_->List->isEditable() || typed.trimmed().isEmpty())
        return;
    QStringList names = listedNames(*namesPage_->List);
    const qsizetype place = insertName(names, typed);
    if (place >= 0) {
        namesPage_->List->insertItem(static_cast<int>(place), names[place]);
        namesPage_->List->setCurrentIndex(static_cast<int>(place));
    }
    namesPage_->LCount->setText(QString::number(namesPage_->List->count()));
    // Counted from the files before this name is written: it shows in the total from the next count. Another
    // list that cannot be read is reported after this one is saved, so the typed name is not lost.
    std::exception_ptr countFailure;
    try {
        namesPage_->AllCount->setText(QString::number(TotalNameCount(true)));
    } catch (const ContentError&) {
        countFailure = std::current_exception();
    }
    // The file may hold names that another window added since this list was read: they join the list.
    const QStringList written = addToOwnList(shownCategory(*namesPage_), names);
    if (written != names)
        showOwnNames(written, typed.trimmed());
    if (countFailure)
        std::rethrow_exception(countFailure);
}

void TfmNasc::showOwnNames(const QStringList& names, const QString& current) {
    namesPage_->List->clear();
    namesPage_->List->addItems(names);
    const auto same = std::find_if(names.cbegin(), names.cend(), [&current](const QString& name) {
        return name.compare(current, Qt::CaseInsensitive) == 0;
    });
    namesPage_->List->setCurrentIndex(same == names.cend() ? -1 : static_cast<int>(same - names.cbegin()));
    namesPage_->LCount->setText(QString::number(namesPage_->List->count()));
}

void TfmNasc::RandomNameClick() {
    const int count = namesPage_->List->count();
    const int pick = desktop_.clock->randomBelow(count);
    if (count > 0)
        namesPage_->List->setCurrentIndex(pick);
    ui->Result->setText(namesPage_->List->currentText());
    announce(ui->Result->text());
}

int TfmNasc::TotalNameCount(bool ownLists) {
    qsizetype total = 0;
    for (const QString& category : nameCategories())
        total += (ownLists ? ownNames(category) : builtInNames(category)).size();
    return static_cast<int>(total);
}
