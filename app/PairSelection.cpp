// Choosing the journal and the pair, and dropping a journal row back onto the data pages.
#include "app/UNasc.h"

#include "app/pages/JournalPanel.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "ui_UNasc.h"
#include "widgets/FreeArea.h"

#include <QAbstractItemView>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
// A record whose dates cannot be shown would put day 0 into the editors: they keep what they hold instead.
QString damagedDatesLine(const QString& alias) {
    return TfmNasc::tr("Даты пары «%1» в логфайле повреждены; поля дат не изменены.").arg(alias);
}

// An editable list box takes the loss of focus (opening its own list is one) as a choice of the entry its text
// names, unless that entry is its current one already. Keeping the current entry in step with the text leaves
// every choice to the user.
void keepCurrentEntryWithText(QComboBox* box) {
    const auto follow = [box] {
        const int entry = box->findText(box->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (entry >= 0 && entry != box->currentIndex()) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(entry);
        }
    };
    QObject::connect(box->lineEdit(), &QLineEdit::textChanged, box, follow);
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box, follow);
}
} // namespace

void TfmNasc::connectJournalHandlers() {
    keepCurrentEntryWithText(ui->DefLog);
    keepCurrentEntryWithText(ui->Alias);
    connect(ui->btLog, &QToolButton::clicked, this, userAction(&TfmNasc::btLogClick));
    connect(ui->btHelp, &QToolButton::clicked, this, userAction(&TfmNasc::btHelpClick));
    connect(ui->btLog, &QToolButton::clicked, this, &TfmNasc::announcePanel);
    connect(ui->btHelp, &QToolButton::clicked, this, &TfmNasc::announcePanel);
    connect(journalModel_, &QAbstractItemModel::modelReset, this, userAction(&TfmNasc::LogViewChange));
    connect(ui->DefLog->lineEdit(), &QLineEdit::textEdited, this, userAction(&TfmNasc::DefLogChange));
    connect(ui->DefLog, &QComboBox::activated, this, userAction(&TfmNasc::DefLogChange));
    connect(ui->Alias->lineEdit(), &QLineEdit::textEdited, this, userAction(&TfmNasc::AliasChange));
    connect(ui->Alias, &QComboBox::activated, this, userAction(&TfmNasc::AliasChange));
}

void TfmNasc::DefLogChange() {
    LogName = ui->DefLog->currentText();
    if (isPanelOpen())
        ReadLog(journalFile());
    UpdateButton();
}

void TfmNasc::AliasChange() {
    QString alias = ui->Alias->currentText();
    if (alias.size() == PairAliasCapacity + 1)
        showMessage(tr("Введено предельное количество(%1) символов!").arg(PairAliasCapacity));
    if (alias.size() > PairAliasCapacity) {
        alias.chop(1);
        ui->Alias->setEditText(alias);
    }
    const bool listed = ui->Alias->findText(alias, Qt::MatchFixedString) >= 0;
    JournalRecord found;
    if (listed && ReadLogName(alias, found)) {
        if (hasShowableDates(found)) {
            ui->DateFater->setDate(found.faterBirth);
            ui->DateMutter->setDate(found.mutterBirth);
            ui->DateX->setDate(found.dataX);
        } else {
            ui->Result->setText(damagedDatesLine(alias));
        }
    }
    UpdateButton();
}

bool TfmNasc::TabSheet1DragOver(QObject* source) const {
    return qobject_cast<QAbstractItemView*>(source) != nullptr;
}

void TfmNasc::TabSheet1DragDrop() {
    if (!panel_->hasSelectedJournalRow())
        return;
    const int row = panel_->draggedRow();
    if (row < 0 || row >= journalModel_->rowCount())
        return;
    const QString alias = journalModel_->cellText(row, JournalTableModel::AliasColumn);
    const QString dates[] = {journalModel_->cellText(row, JournalTableModel::FaterColumn),
                             journalModel_->cellText(row, JournalTableModel::MutterColumn),
                             journalModel_->cellText(row, JournalTableModel::DataXColumn)};
    // A date the table cannot show is an empty cell, which would empty its editor.
    if (std::any_of(std::begin(dates), std::end(dates), [](const QString& date) { return date.isEmpty(); })) {
        ui->Result->setText(damagedDatesLine(alias));
        return;
    }
    ui->Alias->setEditText(alias);
    ui->DateFater->setText(dates[0]);
    ui->DateMutter->setText(dates[1]);
    ui->DateX->setText(dates[2]);
    ui->Result->setText(journalModel_->cellText(row, JournalTableModel::ResultColumn));
    UpdateButton();
    repaint();
}

bool TfmNasc::isDropTarget(QObject* page) const {
    return page == ui->TabSheet1 || page == ui->TabSheet2 || page == ui->TabSheet3;
}

bool TfmNasc::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!isDropTarget(watched) || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QWidget::eventFilter(watched, event);
    auto* page = static_cast<QWidget*>(watched);
    auto* drop = static_cast<QDropEvent*>(event);
    // Only the free area of a page takes a drop; its controls take none, but the empty part of a transparent
    // label or frame is free area to the eye and takes it. What is dragged must be a row of the journal table:
    // the drag data says so itself, since a drop event knows its source widget only while a drag of this
    // process runs, and a known source must be the table.
    const bool onFreeArea = isFreeArea(page, drop->position().toPoint());
    const bool journalRow = journalModel_->draggedRow(drop->mimeData()) >= 0;
    QObject* source = drop->source();
    if (!onFreeArea || !journalRow || (source && !TabSheet1DragOver(source))) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        runUserAction([this] { TabSheet1DragDrop(); });
    return true;
}
