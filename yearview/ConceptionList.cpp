/*
 * Shows the conception windows as list lines, one per window, above a button that asks for a
 * calendar file. showWindows() refills the list and stores each window's first day in its item;
 * activating an item reads that day back and emits it through dayChosen(). The widget keeps no
 * windows of its own, only these items.
 */
#include "yearview/ConceptionList.h"

#include "widgets/ListEntryFocus.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

// Lets the free function Title() translate in the same "ConceptionList" context as the
// constructor.
struct ConceptionListText {
    Q_DECLARE_TR_FUNCTIONS(ConceptionList)
};

namespace {
QString Title() {
    return ConceptionListText::tr("Дни для зачатия");
}
constexpr int DayRole = Qt::UserRole;
} // namespace

ConceptionList::ConceptionList(QWidget* parent) : QWidget(parent) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ConceptionDays"));
    list_->setAccessibleName(Title());
    list_->setAccessibleDescription(
        ConceptionListText::tr("Enter или двойной щелчок: взять первый день датой зачатия"));
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    sayCurrentEntryOnFocus(list_);
    auto* title = new QLabel(Title(), this);
    title->setBuddy(list_);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    calendar_ = new QPushButton(ConceptionListText::tr("В календарь…"), this);
    calendar_->setObjectName(QStringLiteral("btConceptionCalendar"));
    calendar_->setToolTip(ConceptionListText::tr("Записать дни для зачатия в файл календаря iCalendar (.ics)"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(list_, 1);
    layout->addWidget(calendar_, 0, Qt::AlignLeft);

    // Enter and a double click both activate an item.
    connect(list_, &QListWidget::activated, this, [this](const QModelIndex& index) {
        // The line that says why there are no windows carries no day, so activating it emits
        // nothing.
        const QVariant day = index.data(DayRole);
        if (day.isValid())
            emit dayChosen(day.toDouble());
    });
    connect(calendar_, &QPushButton::clicked, this, &ConceptionList::calendarRequested);
}

void ConceptionList::showWindows(const std::vector<ConceptionWindow>& windows, bool wishBoy, const QString& whyNone) {
    // Read before clear(), which loses the current row. With no current row it is -1, which
    // becomes 0.
    const int row = std::max(list_->currentRow(), 0);
    list_->clear();
    for (const ConceptionWindow& window : windows) {
        auto* item = new QListWidgetItem(conceptionWindowText(window, wishBoy), list_);
        item->setData(DayRole, window.firstDay());
    }
    if (windows.empty())
        new QListWidgetItem(whyNone, list_);
    {
        // Qt 6.4's list tells a screen reader that its new current row has the focus even while the list has none:
        // refilled by a year button, it drew Orca away from the button to read this list.
        const QSignalBlocker quiet(list_->hasFocus() ? nullptr : list_->selectionModel());
        // Keeps the reader's place as far as the new list allows: row 5 in a list refilled with
        // three lines becomes row 2. The list has at least one line by now, so the row is never
        // negative. When the list has the focus the blocker holds null and blocks nothing.
        list_->setCurrentRow(std::min(row, list_->count() - 1));
    }
    // While the selection model is blocked the view doesn't hear of its new current row, so it is
    // told to repaint.
    list_->viewport()->update();
    // Windows without a wished day don't enable the button, and neither does an empty list.
    calendar_->setEnabled(std::any_of(windows.begin(), windows.end(),
                                      [](const ConceptionWindow& window) { return window.wishedDays > 0; }));
}

// With no windows this returns the single line that gives the reason.
QStringList ConceptionList::lines() const {
    QStringList texts;
    for (int row = 0; row < list_->count(); ++row)
        texts << list_->item(row)->text();
    return texts;
}
