// The lower panel: the journal table or the help text, the record count and the removal buttons.
#include "app/UNasc.h"

#include "journal/HeldJournal.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "platform/TextLines.h"
#include "ui_JournalPanel.h"
#include "ui_UNasc.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace {
QString blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

const QString JournalHeader = QStringLiteral(" №") + blanks(5) + QStringLiteral("Псевдоним") + blanks(8) +
                              QStringLiteral("Адам") + blanks(15) + QStringLiteral("Ева") + blanks(18) +
                              QStringLiteral("ДатаХ") + blanks(14) + QStringLiteral("Результат");
const QString HelpHeader = blanks(25) + QStringLiteral("Справка по использованию программы Plodvex") + blanks(46) +
                           QStringLiteral("Содержание");

struct TextPlace {
    int displayLine = -1; // as the memo wraps its text
    int position = -1;    // of the line's first character
};

// The first display line equal to `text` without regard to letter case.
TextPlace placeOfLine(const QPlainTextEdit* memo, const QString& text) {
    int lineIndex = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const int lines = layout ? layout->lineCount() : 0;
        if (lines == 0) {
            if (block.text().compare(text, Qt::CaseInsensitive) == 0)
                return {lineIndex, block.position()};
            ++lineIndex;
            continue;
        }
        for (int i = 0; i < lines; ++i, ++lineIndex) {
            const QTextLine line = layout->lineAt(i);
            if (block.text().mid(line.textStart(), line.textLength()).trimmed().compare(text, Qt::CaseInsensitive) == 0)
                return {lineIndex, block.position() + line.textStart()};
        }
    }
    return {};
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

// A hidden control keeps the focus when Qt cannot pass it on (a table passes Tab from cell to cell instead), and
// would go on taking Tab and the menu key: the focus goes to the control now shown.
void keepFocusOnShownControls(QWidget* window, QWidget* shown) {
    const QWidget* focus = window->focusWidget();
    if (focus && !focus->isVisibleTo(window))
        shown->setFocus(Qt::OtherFocusReason);
}

// The style makes a button at least 80 pixels wide whatever its text, and six of them would leave the record count
// too little room for a large journal: each may shrink to what its text and picture need.
void letButtonsShrinkToTheirText(const QWidget* strip) {
    for (QPushButton* button : strip->findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const int frame = option.rect.width() -
                          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        const qreal picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const qreal text = QFontMetricsF(button->font(), button).horizontalAdvance(button->text());
        button->setMinimumWidth(frame + static_cast<int>(std::ceil(text + picture)));
    }
}

// The menu item says what it brings back, so that a user who cannot see the table hears it.
QString undoText(const QByteArray& records, qint64 position) {
    if (records.size() != JournalRecordSize)
        return QStringLiteral("Вернуть удалённые записи (%1)").arg(records.size() / JournalRecordSize);
    return QStringLiteral("Вернуть удалённую запись №%1 \\ %2")
        .arg(QString::number(position + 1), decodeRecord(records.constData()).pairAlias);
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

void TfmNasc::connectPanelHandlers() {
    // Scrolled by rows, the view would walk all the rows held each time one is added, to place the scroll position.
    panel_->LogView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    letButtonsShrinkToTheirText(panel_->btnPnl);
    connect(panel_->btHide, &QPushButton::clicked, this, userAction(&TfmNasc::btHideClick));
    connect(panel_->btHide, &QPushButton::clicked, this, &TfmNasc::announcePanel);
    connect(panel_->btDel, &QPushButton::clicked, this, userAction(&TfmNasc::btDelClick));
    connect(panel_->btDelall, &QPushButton::clicked, this, userAction(&TfmNasc::btDelAllClick));
    // The Delete key on a chosen row asks what "Удалить" asks.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, panel_->LogView, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, userAction(&TfmNasc::btDelClick));
    connect(panel_->LinkBox, &QListWidget::itemClicked, this, userAction(&TfmNasc::LinkBoxClick));
    // Stepping through the contents with the arrow keys counts as choosing, as a click does.
    connect(panel_->LinkBox, &QListWidget::currentRowChanged, this, userAction(&TfmNasc::LinkBoxClick));
    connect(panel_->LogView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                const QModelIndexList rows = selected.isEmpty() ? deselected.indexes() : selected.indexes();
                if (!rows.isEmpty())
                    selectedJournalRow_ = rows.first().row();
                runUserAction([this] { LogViewSelectItem(); });
            });
    QHeaderView* columns = panel_->LogView->horizontalHeader();
    connect(columns, &QHeaderView::sectionResized, this, [this] { alignPanelHeader(); });
    connect(columns, &QHeaderView::geometriesChanged, this, [this] { alignPanelHeader(); });
    connect(panel_->LogView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { alignPanelHeader(); });
}

void TfmNasc::LogHelpVisible(bool showJournal) {
    setPanelOpen(true);
    panel_->LogView->setVisible(showJournal);
    panel_->Memo->setVisible(!showJournal);
    panel_->LinkBox->setVisible(!showJournal);
    keepFocusOnShownControls(this, showJournal ? static_cast<QWidget*>(panel_->LogView) : panel_->Memo);
    if (showJournal) {
        ReadLog(journalFile());
    } else {
        const std::optional<QStringList> help = LoadResourceLines(QStringLiteral("HELP"));
        if (!help)
            throw JournalError(QStringLiteral("Текст справки не найден в программе."));
        panel_->Memo->setPlainText(help->join(QLatin1Char('\n')));
        panel_->Memo->moveCursor(QTextCursor::Start);
        // The text starts at its beginning again, so no heading of the contents is chosen.
        const QSignalBlocker quiet(panel_->LinkBox);
        panel_->LinkBox->setCurrentRow(-1);
        panel_->LinkBox->clearSelection();
    }
    panel_->Lab->setText(showJournal ? JournalHeader : HelpHeader);
    alignPanelHeader();
    LogShown = showJournal;
    UpdateLogButton();
}

// The header keeps its caption, and each of its words stands over the column or the part it names.
void TfmNasc::alignPanelHeader() {
    ui->LogHelpPnl->layout()->activate();
    const int origin = panel_->Lab->mapTo(this, QPoint(0, 0)).x();
    auto stopAt = [this, origin](const QWidget* widget, int x) {
        return widget->mapTo(this, QPoint(x, 0)).x() - origin;
    };
    QList<int> stops;
    if (panel_->LogView->isVisibleTo(this)) {
        // Where a cell's text begins inside its column.
        const int margin =
            panel_->LogView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, panel_->LogView) + 1;
        for (int column = 0; column < journalModel_->columnCount(); ++column)
            stops << stopAt(panel_->LogView->viewport(), panel_->LogView->columnViewportPosition(column) + margin);
    } else {
        const QString title = panel_->Lab->text().trimmed().section(QStringLiteral("  "), 0, 0);
        const int titleWidth = panel_->Lab->fontMetrics().horizontalAdvance(title);
        stops << stopAt(panel_->Memo, (panel_->Memo->width() - titleWidth) / 2) << stopAt(panel_->LinkBox, 4);
    }
    panel_->Lab->setColumnStops(stops);
}

void TfmNasc::btLogClick() {
    if (LogShown && isPanelOpen()) {
        LogShown = false;
        btHideClick();
    } else {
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

// The window grows or shrinks out of the screen reader's sight: the buttons say what they did.
void TfmNasc::announcePanel() {
    if (!isPanelOpen())
        announce(QStringLiteral("Панель закрыта"));
    else
        announce(LogShown ? QStringLiteral("Открыт логфайл") : QStringLiteral("Открыта справка"));
}

void TfmNasc::btHideClick() {
    setPanelOpen(false);
}

bool TfmNasc::hasSelectedJournalRow() const {
    return panel_->LogView->selectionModel()->hasSelection();
}

void TfmNasc::UpdateLogButton() {
    const int rows = journalModel_->rowCount();
    panel_->btDel->setEnabled(hasSelectedJournalRow() && LogShown);
    panel_->btDelall->setEnabled(rows > 0 && LogShown);
    panel_->Lb->setVisible(LogShown);
    QString count = QStringLiteral("Всего записей:  ") + QString::number(rows);
    if (heldJournal_->isLoading())
        count += QStringLiteral("  (загружено %1%)").arg(heldJournal_->loadedPercent());
    panel_->Lb->setText(count);
    const bool printable = LogShown ? rows > 0 : !panel_->Memo->toPlainText().isEmpty();
    panel_->btPreview->setEnabled(printable);
    panel_->btPrint->setEnabled(printable);
    panel_->btMail->setEnabled(panel_->btDelall->isEnabled());
    const bool undoable = LogShown && !removals_.empty() && removals_.back().journal == journalFile();
    undoRemoval_->setEnabled(undoable);
    undoRemoval_->setText(undoable ? undoText(removals_.back().records, removals_.back().position)
                                   : QStringLiteral("Вернуть удалённые записи"));
}

void TfmNasc::LogViewSelectItem() {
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
    if (!desktop_.boxes->ConfirmBox(this, ApplicationTitle, question, ModalBoxes::DialogType::Confirmation,
                                    ModalBoxes::DefaultAnswer::Cancel))
        return;
    DelLogRec(LogRec.pairAlias, LogRec.resultText.toInt());
    ReadLog(journalFile());
    UpdateLogButton();
}

void TfmNasc::btDelAllClick() {
    heldJournal_->finishLoading();
    const QString question =
        QStringLiteral("Вы действительно хотите удалить все записи в логфайле?\n"
                       "Логфайл (записей: %1) будет перемещён в корзину; вернуть записи можно клавишами Ctrl+Z. "
                       "Если до удаления логфайл изменит другая программа, он не будет удалён.")
            .arg(journalModel_->rowCount());
    if (!desktop_.boxes->ConfirmBox(this, ApplicationTitle, question, ModalBoxes::DialogType::Confirmation,
                                    ModalBoxes::DefaultAnswer::Cancel))
        return;
    const ShownJournal shown = heldJournal_->shown();
    const QByteArray records = journalModel_->journalBytes();
    const TrashedJournal trashed = trashJournal(journalFile(), shown);
    if (trashed.outcome == TrashedJournal::Changed) {
        reportChangedJournal(QStringLiteral("Записи не удалены"));
        return;
    }
    if (trashed.outcome == TrashedJournal::NoTrash) {
        const QString forGood =
            QStringLiteral("Корзина недоступна: логфайл «%1» нельзя переместить в корзину.\n"
                           "Удалить его безвозвратно? Вернуть записи клавишами Ctrl+Z можно будет, только пока "
                           "программа открыта.")
                .arg(QDir::toNativeSeparators(QFileInfo(journalFile()).absoluteFilePath()));
        if (!desktop_.boxes->ConfirmBox(this, ApplicationTitle, forGood, ModalBoxes::DialogType::Warning,
                                        ModalBoxes::DefaultAnswer::Cancel))
            return;
        if (!deleteJournal(journalFile(), &shown)) {
            reportChangedJournal(QStringLiteral("Записи не удалены"));
            return;
        }
    }
    rememberRemoval({journalFile(), records, 0, trashed.pathInTrash});
    if (!QFile::exists(journalFile())) {
        heldJournal_->deleted(journalFile());
        showHeldPairs();
    } else {
        ReadLog(journalFile()); // another program wrote a new journal at once
    }
    UpdateLogButton();
}

void TfmNasc::reportChangedJournal(const QString& whatFailed) {
    ReadLog(journalFile());
    UpdateLogButton();
    showMessage(whatFailed + QStringLiteral(": после показа журнала логфайл изменила другая программа или другое окно "
                                            "Plodvex. Журнал показан заново; проверьте его и повторите удаление."));
}

void TfmNasc::rememberRemoval(Removal removal) {
    // The list is of one journal: a removal from another one starts it anew.
    if (!removals_.empty() && removals_.back().journal != removal.journal)
        removals_.clear();
    removals_.push_back(std::move(removal));
}

void TfmNasc::connectRemovalUndo() {
    undoRemoval_ = new QAction(QStringLiteral("Вернуть удалённые записи"), this);
    undoRemoval_->setObjectName(QStringLiteral("UndoRemoval"));
    undoRemoval_->setShortcut(QKeySequence::Undo);
    // Over the whole window: a text field with the focus keeps Ctrl+Z for its own typing.
    undoRemoval_->setShortcutContext(Qt::WindowShortcut);
    undoRemoval_->setEnabled(false);
    addAction(undoRemoval_);
    journalMenu_->addAction(undoRemoval_);
    connect(undoRemoval_, &QAction::triggered, this, userAction(&TfmNasc::LogViewUndoRemoval));
}

void TfmNasc::LogViewUndoRemoval() {
    if (removals_.empty() || removals_.back().journal != journalFile() || !LogShown || !isPanelOpen())
        return;
    heldJournal_->finishLoading();
    const Removal last = removals_.back();
    if (!last.pathInTrash.isEmpty() && !trashHolds(last.pathInTrash, last.records)) {
        removals_.pop_back();
        UpdateLogButton();
        showMessage(QStringLiteral("Записи не возвращены: корзина уже не хранит удалённый логфайл «%1» "
                                   "(его восстановили или удалили из корзины).")
                        .arg(QDir::toNativeSeparators(last.pathInTrash)));
        return;
    }
    const JournalSplice restoral = restoreRecords(journalFile(), last.records, last.position);
    removals_.pop_back();
    if (!last.pathInTrash.isEmpty())
        dropTrashedCopy(last.pathInTrash);
    const QStringList pairs = heldJournal_->pairs();
    if (heldJournal_->restored(journalFile(), restoral.change, static_cast<int>(restoral.position), last.records)) {
        endJournalSelection();
        if (heldJournal_->pairs() != pairs)
            showHeldPairs();
    } else {
        ReadLog(journalFile());
    }
    UpdateLogButton();
}

void TfmNasc::LinkBoxClick() {
    const QListWidgetItem* entry = panel_->LinkBox->currentItem();
    if (!entry)
        return;
    panel_->Memo->moveCursor(QTextCursor::Start);
    panel_->Memo->ensureCursorVisible();
    const int position = placeOfLine(panel_->Memo, entry->text()).position;
    if (position < 0)
        return;
    // The text cursor goes to the heading too: a screen reader reads on from there.
    QTextCursor cursor(panel_->Memo->document());
    cursor.setPosition(position);
    panel_->Memo->setTextCursor(cursor);
    // The heading goes to the top line of the view, whatever number of lines the memo has room for; counted once the
    // lines up to it are laid out.
    panel_->Memo->verticalScrollBar()->setValue(placeOfLine(panel_->Memo, entry->text()).displayLine);
}
