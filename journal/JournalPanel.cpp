// The lower panel: the journal table or the help text, the record count and the removal buttons.
#include "app/UNasc.h"

#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "platform/TextLines.h"
#include "ui_UNasc.h"

#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {
QString blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

// The words are parted by runs of at least five blanks and hold no double blank themselves, so a
// run can be told from the single blank inside a caption.
const QString JournalHeader = QStringLiteral(" №") + blanks(5) + QStringLiteral("Псевдоним") + blanks(8) +
                              QStringLiteral("Адам") + blanks(15) + QStringLiteral("Ева") + blanks(18) +
                              QStringLiteral("ДатаХ") + blanks(14) + QStringLiteral("Результат");
// alignPanelHeader takes the part before the first double blank as the title, so the title itself
// must keep single blanks only.
const QString HelpHeader = blanks(25) + QStringLiteral("Справка по использованию программы Plodvex") + blanks(46) +
                           QStringLiteral("Содержание");

// Index of the first display line (as the memo wraps it) equal to `text` without regard to letter case.
int displayLineOf(const QPlainTextEdit* memo, const QString& text) {
    // Counts display lines over all text blocks, not blocks: a paragraph wrapped into three lines
    // moves the index on by three. LinkBoxClick uses the result as a scroll position, so both must
    // count in the same unit.
    int lineIndex = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const int lines = layout ? layout->lineCount() : 0;
        // A block that has not been laid out has no lines yet; it is compared whole and counts as
        // one line.
        if (lines == 0) {
            if (block.text().compare(text, Qt::CaseInsensitive) == 0)
                return lineIndex;
            ++lineIndex;
            continue;
        }
        for (int i = 0; i < lines; ++i, ++lineIndex) {
            const QTextLine line = layout->lineAt(i);
            // A wrapped line can end in the blank it was broken at, hence the trimming. Only a
            // text that fits on one display line is found; one broken over two lines matches
            // neither half.
            if (block.text().mid(line.textStart(), line.textLength()).trimmed().compare(text, Qt::CaseInsensitive) == 0)
                return lineIndex;
        }
    }
    return -1;
}
// An editable list box takes the loss of focus (opening its own list is one) as a choice of the entry its text
// names, unless that entry is its current one already. Keeping the current entry in step with the text leaves
// every choice to the user.
void keepCurrentEntryWithText(QComboBox* box) {
    // The search is exact, letter case included. A text that names no entry gives -1 and leaves
    // the current entry as it is.
    const auto follow = [box] {
        const int entry = box->findText(box->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (entry >= 0 && entry != box->currentIndex()) {
            // The box must not announce this change of its current entry, since the user has
            // chosen nothing.
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(entry);
        }
    };
    QObject::connect(box->lineEdit(), &QLineEdit::textChanged, box, follow);
    // An entry can arrive after its text was typed or set, as when a journal loads in slices; the
    // text has not changed then, so the insertion has to start the check.
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box, follow);
}
} // namespace

void TfmNasc::connectJournalHandlers() {
    keepCurrentEntryWithText(ui->DefLog);
    keepCurrentEntryWithText(ui->Alias);
    connect(ui->btLog, &QToolButton::clicked, this, userAction(&TfmNasc::btLogClick));
    connect(ui->btHelp, &QToolButton::clicked, this, userAction(&TfmNasc::btHelpClick));
    connect(ui->btHide, &QPushButton::clicked, this, userAction(&TfmNasc::btHideClick));
    connect(ui->btDel, &QPushButton::clicked, this, userAction(&TfmNasc::btDelClick));
    connect(ui->btDelall, &QPushButton::clicked, this, userAction(&TfmNasc::btDelAllClick));
    // A click on the entry that is already current changes no row, so this signal is what brings
    // the memo back to that heading.
    connect(ui->LinkBox, &QListWidget::itemClicked, this, userAction(&TfmNasc::LinkBoxClick));
    // Stepping through the contents with the arrow keys counts as choosing, as a click does.
    connect(ui->LinkBox, &QListWidget::currentRowChanged, this, userAction(&TfmNasc::LinkBoxClick));
    connect(ui->LogView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // When a selection is only taken away, the row that lost it is used. Resetting the
                // selection model, as endJournalSelection does, emits no signal and does not come
                // through here, so SaveLog refreshes the buttons itself.
                const QModelIndexList rows = selected.isEmpty() ? deselected.indexes() : selected.indexes();
                if (!rows.isEmpty())
                    selectedJournalRow_ = rows.first().row();
                runUserAction([this] { LogViewSelectItem(); });
            });
    // Only a full reset of the model arrives here. Rows inserted or removed singly do not, and the
    // code that changes them has to call UpdateLogButton.
    connect(journalModel_, &QAbstractItemModel::modelReset, this, userAction(&TfmNasc::LogViewChange));
    QHeaderView* columns = ui->LogView->horizontalHeader();
    connect(columns, &QHeaderView::sectionResized, this, [this] { alignPanelHeader(); });
    connect(columns, &QHeaderView::geometriesChanged, this, [this] { alignPanelHeader(); });
    connect(ui->LogView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { alignPanelHeader(); });
    // textEdited and activated report only what the user does. Filling the list or calling
    // setEditText from the program therefore does not run these handlers.
    connect(ui->DefLog->lineEdit(), &QLineEdit::textEdited, this, userAction(&TfmNasc::DefLogChange));
    connect(ui->DefLog, &QComboBox::activated, this, userAction(&TfmNasc::DefLogChange));
    connect(ui->Alias->lineEdit(), &QLineEdit::textEdited, this, userAction(&TfmNasc::AliasChange));
    connect(ui->Alias, &QComboBox::activated, this, userAction(&TfmNasc::AliasChange));
}

void TfmNasc::LogHelpVisible(bool showJournal) {
    // Opening and switching the widgets comes first, because alignPanelHeader asks which of them
    // is visible and where it lies.
    setPanelOpen(true);
    ui->LogView->setVisible(showJournal);
    ui->Memo->setVisible(!showJournal);
    ui->LinkBox->setVisible(!showJournal);
    if (showJournal) {
        ReadLog(journalFile());
    } else {
        const std::optional<QStringList> help = LoadResourceLines(QStringLiteral("HELP"));
        if (!help)
            throw JournalError(QStringLiteral("Текст справки не найден в программе."));
        ui->Memo->setPlainText(help->join(QLatin1Char('\n')));
        ui->Memo->moveCursor(QTextCursor::Start);
        // The text starts at its beginning again, so no heading of the contents is chosen.
        const QSignalBlocker quiet(ui->LinkBox);
        // With signals blocked, giving up the current row does not run LinkBoxClick.
        ui->LinkBox->setCurrentRow(-1);
        ui->LinkBox->clearSelection();
    }
    // The caption must be in place before the alignment, which measures the help title from the
    // label's own text.
    ui->Lab->setText(showJournal ? JournalHeader : HelpHeader);
    alignPanelHeader();
    // UpdateLogButton reads LogShown, so it is set before that call.
    LogShown = showJournal;
    UpdateLogButton();
}

// The header keeps its caption, and each of its words stands over the column or the part it names.
void TfmNasc::alignPanelHeader() {
    // Carries out a pending layout now; right after a widget is shown or hidden the positions read
    // below would otherwise still be the old ones.
    ui->LogHelpPnl->layout()->activate();
    // The label, the table's viewport and the memo have different parents, so positions are
    // compared in window coordinates. With the label at 10 and a column at 110, the stop is 100.
    const int origin = ui->Lab->mapTo(this, QPoint(0, 0)).x();
    auto stopAt = [this, origin](const QWidget* widget, int x) { return widget->mapTo(this, QPoint(x, 0)).x() - origin; };
    QList<int> stops;
    // isVisibleTo also answers correctly while the window itself is not yet on screen.
    if (ui->LogView->isVisibleTo(this)) {
        // Where a cell's text begins inside its column.
        const int margin = ui->LogView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ui->LogView) + 1;
        // The column positions take horizontal scrolling into account, so a stop may be negative
        // when its column is scrolled out to the left.
        for (int column = 0; column < journalModel_->columnCount(); ++column)
            stops << stopAt(ui->LogView->viewport(), ui->LogView->columnViewportPosition(column) + margin);
    } else {
        const QString title = ui->Lab->text().trimmed().section(QStringLiteral("  "), 0, 0);
        const int titleWidth = ui->Lab->fontMetrics().horizontalAdvance(title);
        // The title is centred over the memo: a memo 600 wide and a title of 240 give a start of
        // 180. The second stop is 4 pixels inside the contents list.
        stops << stopAt(ui->Memo, (ui->Memo->width() - titleWidth) / 2) << stopAt(ui->LinkBox, 4);
    }
    ui->Lab->setColumnStops(stops);
}

// Works as a switch: it closes the panel only when the journal is what it shows. With the help
// open it changes to the journal and leaves the panel open.
void TfmNasc::btLogClick() {
    if (LogShown && isPanelOpen()) {
        LogShown = false;
        btHideClick();
    } else {
        // Set before the reading starts, because a model reset during it leads through
        // LogViewChange to UpdateLogButton, which reads this flag.
        LogShown = true;
        LogHelpVisible(true);
    }
}

void TfmNasc::btHelpClick() {
    if (!LogShown && isPanelOpen()) {
        btHideClick();
    } else {
        LogShown = false;
        LogHelpVisible(false);
    }
}

void TfmNasc::btHideClick() {
    setPanelOpen(false);
}

bool TfmNasc::hasSelectedJournalRow() const {
    return ui->LogView->selectionModel()->hasSelection();
}

// Derives the buttons and the count from the table, the selection and LogShown, so it has to run
// after a change to one of them. It also overwrites the mail button, which is why the journal
// loading saves and restores that state around it while the panel is closed.
void TfmNasc::UpdateLogButton() {
    const int rows = journalModel_->rowCount();
    ui->btDel->setEnabled(hasSelectedJournalRow() && LogShown);
    ui->btDelall->setEnabled(rows > 0 && LogShown);
    ui->Lb->setVisible(LogShown);
    ui->Lb->setText(QStringLiteral("Всего записей:  ") + QString::number(rows));
    // What can be printed is what the panel shows: the rows of the journal, or the help text once
    // it has been loaded.
    const bool printable = LogShown ? rows > 0 : !ui->Memo->toPlainText().isEmpty();
    ui->btPreview->setEnabled(printable);
    ui->btPrint->setEnabled(printable);
    ui->btMail->setEnabled(ui->btDelall->isEnabled());
}

// Makes LogRec name the chosen row for btDelClick, with resultText lent to the row's number. Row 4
// of the model shows "5", which btDelClick turns back into 5 and DelLogRec into row 4.
// ResultToLogData fills these fields anew before a record is saved.
void TfmNasc::LogViewSelectItem() {
    // The table may have become shorter since the row was noted; LogRec then keeps what it held.
    if (selectedJournalRow_ >= 0 && selectedJournalRow_ < journalModel_->rowCount()) {
        LogRec.resultText =
            journalModel_->cellText(selectedJournalRow_, JournalTableModel::NumberColumn).left(ResultTextCapacity);
        LogRec.pairAlias =
            journalModel_->cellText(selectedJournalRow_, JournalTableModel::AliasColumn).left(PairAliasCapacity);
    }
    UpdateLogButton();
}

void TfmNasc::LogViewChange() {
    UpdateLogButton();
}

void TfmNasc::btDelClick() {
    if (!hasSelectedJournalRow())
        return;
    const QString question = QStringLiteral("Вы действительно хотите удалить запись №") + LogRec.resultText +
                             QStringLiteral(" \\ ") + LogRec.pairAlias + QStringLiteral("?");
    if (!desktop_.boxes->ConfirmBox(this, ApplicationTitle, question, ModalBoxes::DialogType::Confirmation))
        return;
    // DelLogRec compares the alias with the row of that number again and removes nothing when they
    // differ.
    DelLogRec(LogRec.pairAlias, LogRec.resultText.toInt());
    ReadLog(journalFile());
    UpdateLogButton();
}

void TfmNasc::btDelAllClick() {
    if (!desktop_.boxes->ConfirmBox(this, ApplicationTitle,
                                    QStringLiteral("Вы действительно хотите удалить все записи в логфайле?"),
                                    ModalBoxes::DialogType::Confirmation))
        return;
    // Called without the shown rows, so the file goes whatever it holds by now. A failure throws,
    // and the table below keeps its rows.
    deleteJournal(journalFile());
    // Another program may have created the journal again meanwhile; the table is emptied only when
    // there is no file.
    if (!QFile::exists(journalFile())) {
        showJournalRecords({});
        UpdateLogButton();
    }
}

void TfmNasc::LinkBoxClick() {
    const QListWidgetItem* entry = ui->LinkBox->currentItem();
    if (!entry)
        return;
    // The view returns to the beginning first, so a heading that is not found leaves the help at
    // its start.
    ui->Memo->moveCursor(QTextCursor::Start);
    ui->Memo->ensureCursorVisible();
    // The heading goes to the top line of the view, whatever number of lines the memo has room for.
    const int heading = displayLineOf(ui->Memo, entry->text());
    if (heading >= 0)
        ui->Memo->verticalScrollBar()->setValue(heading);
}
