#include "app/pages/JournalPanel.h"

#include "app/ViewTable.h"
#include "app/WindowLook.h"
#include "app/pages/LaterPage.h"
#include "journal/JournalRecord.h"
#include "journal/StartNames.h"
#include "platform/Desktop.h"

#include "journal/HeldJournal.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "platform/TextLines.h"
#include "ui_JournalPanel.h"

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
// The help text's letter.
constexpr int HelpPixelSize = 12;
// Each heading of the help contents on one line, the list as wide as the widest and every line in view.
void fitContentsList(QListWidget* list) {
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* entry = list->item(row);
        const int width = metrics.horizontalAdvance(entry->text()) + 8;
        entry->setSizeHint(QSize(width, metrics.height()));
        widest = std::max(widest, width);
    }
    list->setFixedWidth(widest + 2 * list->frameWidth());
}

QString blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

// The words of the header as the form has them; the blanks in front keep its caption in place.
QString journalHeader() {
    return QStringLiteral(" ") +
           JournalPanel::tr(
               "№     Псевдоним        Адам               Ева                  ДатаХ              Результат");
}
QString helpHeader() {
    return blanks(25) + JournalPanel::tr("Справка по использованию программы Plodvex") + blanks(46) +
           JournalPanel::tr("Содержание");
}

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
        return JournalPanel::tr("Вернуть удалённые записи (%n)", nullptr, int(records.size() / JournalRecordSize));
    return JournalPanel::tr("Вернуть удалённую запись №%1 \\ %2")
        .arg(QString::number(position + 1), decodeRecord(records.constData()).pairAlias);
}
} // namespace

JournalPanel::JournalPanel(QFrame* frame, JournalPanelHost& host)
    : ui(new Ui::JournalPanel), frame_(frame), host_(host) {
    fillWithForm(*ui, frame);
    const qreal ratio = host_.window()->devicePixelRatioF();
    ui->LogView->setModel(&host_.journalModel());
    ui->btPreview->setIcon(buttonIcon("preview", ratio));
    ui->btPrint->setIcon(buttonIcon("print", ratio));
    ui->btMail->setIcon(buttonIcon("mail", ratio));
    // A cursor the arrow keys move, so that a screen reader reads the help line by line.
    ui->Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTextColor(ui->Memo, Qt::blue);
    fitContentsList(ui->LinkBox);
    ui->Lab->setFixedHeight(23);
    ui->btnPnl->setFixedHeight(24);
    const int columnWidths[] = {30, 100, 80, 80, 80, 200};
    for (int column = 0; column < 6; ++column)
        ui->LogView->setColumnWidth(column, columnWidths[column]);
    // The result takes what the other columns leave, so that a whole result line shows.
    ui->LogView->horizontalHeader()->setStretchLastSection(true);
    ui->LogView->verticalHeader()->setDefaultSectionSize(17);
    ui->LogView->setDragDropMode(QAbstractItemView::DragOnly);
    connectPanelHandlers();
    connectOutputHandlers();
    connectCalendarMenu();
    connectRemovalUndo();
    connect(ui->btMail, &QPushButton::clicked, this, host_.userAction([this] { host_.btMailClick(); }));
}

JournalPanel::~JournalPanel() = default;

void JournalPanel::connectPanelHandlers() {
    // Scrolled by rows, the view would walk all the rows held each time one is added, to place the scroll position.
    ui->LogView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    letButtonsShrinkToTheirText(ui->btnPnl);
    connect(ui->btHide, &QPushButton::clicked, this, host_.userAction([this] { btHideClick(); }));
    connect(ui->btHide, &QPushButton::clicked, this, &JournalPanel::announcePanel);
    connect(ui->btDel, &QPushButton::clicked, this, host_.userAction([this] { btDelClick(); }));
    connect(ui->btDelall, &QPushButton::clicked, this, host_.userAction([this] { btDelAllClick(); }));
    // The Delete key on a chosen row asks what "Удалить" asks.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, ui->LogView, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, host_.userAction([this] { btDelClick(); }));
    connect(ui->LinkBox, &QListWidget::itemClicked, this, host_.userAction([this] { LinkBoxClick(); }));
    // Stepping through the contents with the arrow keys counts as choosing, as a click does.
    connect(ui->LinkBox, &QListWidget::currentRowChanged, this, host_.userAction([this] { LinkBoxClick(); }));
    connect(ui->LogView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                const QModelIndexList rows = selected.isEmpty() ? deselected.indexes() : selected.indexes();
                if (!rows.isEmpty())
                    selectedJournalRow_ = rows.first().row();
                host_.runUserAction([this] { LogViewSelectItem(); });
            });
    QHeaderView* columns = ui->LogView->horizontalHeader();
    connect(columns, &QHeaderView::sectionResized, this, [this] { alignPanelHeader(); });
    connect(columns, &QHeaderView::geometriesChanged, this, [this] { alignPanelHeader(); });
    connect(ui->LogView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { alignPanelHeader(); });
}

void JournalPanel::LogHelpVisible(bool showJournal) {
    host_.setPanelOpen(true);
    ui->LogView->setVisible(showJournal);
    ui->Memo->setVisible(!showJournal);
    ui->LinkBox->setVisible(!showJournal);
    keepFocusOnShownControls(host_.window(), showJournal ? static_cast<QWidget*>(ui->LogView) : ui->Memo);
    if (showJournal) {
        host_.readJournal();
    } else {
        const std::optional<QStringList> help = LoadResourceLines(QStringLiteral("HELP"));
        if (!help)
            throw JournalError(tr("Текст справки не найден в программе."));
        // Its letter is a font engine of its own, made with the help that needs it.
        if (ui->Memo->font().pixelSize() != HelpPixelSize)
            ui->Memo->setFont(windowFont(HelpPixelSize));
        ui->Memo->setPlainText(help->join(QLatin1Char('\n')));
        ui->Memo->moveCursor(QTextCursor::Start);
        // The text starts at its beginning again, so no heading of the contents is chosen.
        const QSignalBlocker quiet(ui->LinkBox);
        ui->LinkBox->setCurrentRow(-1);
        ui->LinkBox->clearSelection();
    }
    ui->Lab->setText(showJournal ? journalHeader() : helpHeader());
    alignPanelHeader();
    LogShown = showJournal;
    UpdateLogButton();
}

// The header keeps its caption, and each of its words stands over the column or the part it names.
void JournalPanel::alignPanelHeader() {
    frame_->layout()->activate();
    QWidget* window = host_.window();
    const int origin = ui->Lab->mapTo(window, QPoint(0, 0)).x();
    auto stopAt = [window, origin](const QWidget* widget, int x) {
        return widget->mapTo(window, QPoint(x, 0)).x() - origin;
    };
    QList<int> stops;
    if (ui->LogView->isVisibleTo(window)) {
        // Where a cell's text begins inside its column.
        const int margin = ui->LogView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ui->LogView) + 1;
        for (int column = 0; column < host_.journalModel().columnCount(); ++column)
            stops << stopAt(ui->LogView->viewport(), ui->LogView->columnViewportPosition(column) + margin);
    } else {
        const QString title = ui->Lab->text().trimmed().section(QStringLiteral("  "), 0, 0);
        const int titleWidth = ui->Lab->fontMetrics().horizontalAdvance(title);
        stops << stopAt(ui->Memo, (ui->Memo->width() - titleWidth) / 2) << stopAt(ui->LinkBox, 4);
    }
    ui->Lab->setColumnStops(stops);
}

void JournalPanel::btLogClick() {
    if (LogShown && host_.isPanelOpen()) {
        LogShown = false;
        btHideClick();
    } else {
        LogShown = true;
        LogHelpVisible(true);
    }
}

void JournalPanel::btHelpClick() {
    if (!LogShown && host_.isPanelOpen()) {
        btHideClick();
    } else {
        LogShown = false;
        LogHelpVisible(false);
    }
}

// The window grows or shrinks out of the screen reader's sight: the buttons say what they did.
void JournalPanel::announcePanel() {
    if (!host_.isPanelOpen())
        host_.announce(tr("Панель закрыта"));
    else
        host_.announce(LogShown ? tr("Открыт логфайл") : tr("Открыта справка"));
}

void JournalPanel::btHideClick() {
    host_.setPanelOpen(false);
}

bool JournalPanel::hasSelectedJournalRow() const {
    return ui->LogView->selectionModel()->hasSelection();
}

void JournalPanel::UpdateLogButton() {
    const int rows = host_.journalModel().rowCount();
    ui->btDel->setEnabled(hasSelectedJournalRow() && LogShown);
    ui->btDelall->setEnabled(rows > 0 && LogShown);
    ui->Lb->setVisible(LogShown);
    ui->Lb->setText(
        host_.heldJournal().isLoading()
            ? tr("Всего записей:  %n  (загружено %1%)", nullptr, rows).arg(host_.heldJournal().loadedPercent())
            : tr("Всего записей:  %n", nullptr, rows));
    const bool printable = LogShown ? rows > 0 : !ui->Memo->toPlainText().isEmpty();
    ui->btPreview->setEnabled(printable);
    ui->btPrint->setEnabled(printable);
    ui->btMail->setEnabled(ui->btDelall->isEnabled());
    const bool undoable = LogShown && !removals_.empty() && removals_.back().journal == host_.journalFile();
    undoRemoval_->setEnabled(undoable);
    undoRemoval_->setText(undoable ? undoText(removals_.back().records, removals_.back().position)
                                   : tr("Вернуть удалённые записи"));
}

void JournalPanel::LogViewSelectItem() {
    if (selectedJournalRow_ >= 0 && selectedJournalRow_ < host_.journalModel().rowCount()) {
        host_.logRecord().resultText = host_.journalModel()
                                           .cellText(selectedJournalRow_, JournalTableModel::NumberColumn)
                                           .left(ResultTextCapacity);
        host_.logRecord().pairAlias =
            host_.journalModel().cellText(selectedJournalRow_, JournalTableModel::AliasColumn).left(PairAliasCapacity);
    }
    UpdateLogButton();
}

void JournalPanel::LogViewChange() {
    UpdateLogButton();
}

void JournalPanel::btDelClick() {
    if (!hasSelectedJournalRow())
        return;
    const QString question = tr("Вы действительно хотите удалить запись №%1 \\ %2?")
                                 .arg(host_.logRecord().resultText, host_.logRecord().pairAlias);
    if (!host_.desktop().boxes->ConfirmBox(host_.window(), ApplicationTitle, question,
                                           ModalBoxes::DialogType::Confirmation, ModalBoxes::DefaultAnswer::Cancel))
        return;
    DelLogRec(host_.logRecord().pairAlias, host_.logRecord().resultText.toInt());
    host_.readJournal();
    UpdateLogButton();
}

void JournalPanel::btDelAllClick() {
    host_.heldJournal().finishLoading();
    const QString question =
        tr("Вы действительно хотите удалить все записи в логфайле?\n"
           "Логфайл (записей: %n) будет перемещён в корзину; вернуть записи можно клавишами Ctrl+Z. "
           "Если до удаления логфайл изменит другая программа, он не будет удалён.",
           nullptr, host_.journalModel().rowCount());
    if (!host_.desktop().boxes->ConfirmBox(host_.window(), ApplicationTitle, question,
                                           ModalBoxes::DialogType::Confirmation, ModalBoxes::DefaultAnswer::Cancel))
        return;
    const ShownJournal shown = host_.heldJournal().shown();
    const QByteArray records = host_.journalModel().journalBytes();
    const TrashedJournal trashed = trashJournal(host_.journalFile(), shown);
    if (trashed.outcome == TrashedJournal::Changed) {
        reportChangedJournal(tr("Записи не удалены"));
        return;
    }
    if (trashed.outcome == TrashedJournal::NoTrash) {
        const QString forGood = tr("Корзина недоступна: логфайл «%1» нельзя переместить в корзину.\n"
                                   "Удалить его безвозвратно? Вернуть записи клавишами Ctrl+Z можно будет, только пока "
                                   "программа открыта.")
                                    .arg(QDir::toNativeSeparators(QFileInfo(host_.journalFile()).absoluteFilePath()));
        if (!host_.desktop().boxes->ConfirmBox(host_.window(), ApplicationTitle, forGood,
                                               ModalBoxes::DialogType::Warning, ModalBoxes::DefaultAnswer::Cancel))
            return;
        if (!deleteJournal(host_.journalFile(), &shown)) {
            reportChangedJournal(tr("Записи не удалены"));
            return;
        }
    }
    rememberRemoval({host_.journalFile(), records, 0, trashed.pathInTrash});
    if (!QFile::exists(host_.journalFile())) {
        host_.heldJournal().deleted(host_.journalFile());
        host_.showHeldPairs();
    } else {
        host_.readJournal(); // another program wrote a new journal at once
    }
    UpdateLogButton();
}

void JournalPanel::reportChangedJournal(const QString& whatFailed) {
    host_.readJournal();
    UpdateLogButton();
    host_.showMessage(tr("%1: после показа журнала логфайл изменила другая программа или другое окно "
                         "Plodvex. Журнал показан заново; проверьте его и повторите удаление.")
                          .arg(whatFailed));
}

void JournalPanel::rememberRemoval(Removal removal) {
    // The list is of one journal: a removal from another one starts it anew.
    if (!removals_.empty() && removals_.back().journal != removal.journal)
        removals_.clear();
    removals_.push_back(std::move(removal));
}

void JournalPanel::connectRemovalUndo() {
    undoRemoval_ = new QAction(tr("Вернуть удалённые записи"), host_.window());
    undoRemoval_->setObjectName(QStringLiteral("UndoRemoval"));
    undoRemoval_->setShortcut(QKeySequence::Undo);
    // Over the whole window: a text field with the focus keeps Ctrl+Z for its own typing.
    undoRemoval_->setShortcutContext(Qt::WindowShortcut);
    undoRemoval_->setEnabled(false);
    host_.window()->addAction(undoRemoval_);
    journalMenu_->addAction(undoRemoval_);
    connect(undoRemoval_, &QAction::triggered, this, host_.userAction([this] { LogViewUndoRemoval(); }));
}

void JournalPanel::LogViewUndoRemoval() {
    if (removals_.empty() || removals_.back().journal != host_.journalFile() || !LogShown || !host_.isPanelOpen())
        return;
    host_.heldJournal().finishLoading();
    const Removal last = removals_.back();
    if (!last.pathInTrash.isEmpty() && !trashHolds(last.pathInTrash, last.records)) {
        removals_.pop_back();
        UpdateLogButton();
        host_.showMessage(tr("Записи не возвращены: корзина уже не хранит удалённый логфайл «%1» "
                             "(его восстановили или удалили из корзины).")
                              .arg(QDir::toNativeSeparators(last.pathInTrash)));
        return;
    }
    const JournalSplice restoral = restoreRecords(host_.journalFile(), last.records, last.position);
    removals_.pop_back();
    if (!last.pathInTrash.isEmpty())
        dropTrashedCopy(last.pathInTrash);
    const QStringList pairs = host_.heldJournal().pairs();
    if (host_.heldJournal().restored(host_.journalFile(), restoral.change, static_cast<int>(restoral.position),
                                     last.records)) {
        endJournalSelection();
        if (host_.heldJournal().pairs() != pairs)
            host_.showHeldPairs();
    } else {
        host_.readJournal();
    }
    UpdateLogButton();
}

void JournalPanel::LinkBoxClick() {
    const QListWidgetItem* entry = ui->LinkBox->currentItem();
    if (!entry)
        return;
    ui->Memo->moveCursor(QTextCursor::Start);
    ui->Memo->ensureCursorVisible();
    const int position = placeOfLine(ui->Memo, entry->text()).position;
    if (position < 0)
        return;
    // The text cursor goes to the heading too: a screen reader reads on from there.
    QTextCursor cursor(ui->Memo->document());
    cursor.setPosition(position);
    ui->Memo->setTextCursor(cursor);
    // The heading goes to the top line of the view, whatever number of lines the memo has room for; counted once the
    // lines up to it are laid out.
    ui->Memo->verticalScrollBar()->setValue(placeOfLine(ui->Memo, entry->text()).displayLine);
}

void JournalPanel::endJournalSelection() {
    ui->LogView->selectionModel()->reset();
}

int JournalPanel::draggedRow() const {
    return ui->LogView->selectionModel()->selectedRows().value(0, ui->LogView->currentIndex()).row();
}

bool JournalPanel::mailEnabled() const {
    return ui->btMail->isEnabled();
}

void JournalPanel::setMailEnabled(bool enabled) {
    ui->btMail->setEnabled(enabled);
}

ExportTable JournalPanel::shownTable() const {
    host_.heldJournal().finishLoading();
    return tableOfView(*ui->LogView);
}

// The record removed is the one the row showed, whatever another program did to the journal meanwhile.
void JournalPanel::DelLogRec(const QString& alias, qint32 number) {
    host_.heldJournal().finishLoading();
    const ShownJournal shown = host_.heldJournal().shown();
    const int row = number - 1;
    const bool named = host_.journalModel().cellText(row, JournalTableModel::AliasColumn) == alias;
    const JournalSplice removal = named ? deleteShownRecord(host_.journalFile(), shown, row) : JournalSplice{};
    if (!removal.change.changed) {
        reportChangedJournal(tr("Запись №%1 \\ %2 не удалена").arg(QString::number(number), alias));
        return;
    }
    rememberRemoval({host_.journalFile(),
                     shown.rows.sliced(qsizetype(row) * JournalRecordSize, JournalRecordSize).toByteArray(),
                     removal.position,
                     {}});
    const QStringList pairs = host_.heldJournal().pairs();
    if (!host_.heldJournal().removed(host_.journalFile(), removal.change, row))
        return;
    endJournalSelection();
    if (host_.heldJournal().pairs() != pairs)
        host_.showHeldPairs();
}
