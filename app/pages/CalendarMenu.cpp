// The journal table's context menu: the chosen rows, or all rows, written to an iCalendar file the user names.
#include "app/pages/JournalPanel.h"

#include "journal/StartNames.h"
#include "platform/Desktop.h"

#include "journal/CalendarExport.h"
#include "journal/HeldJournal.h"
#include "journal/JournalFile.h"
#include "journal/JournalTableModel.h"
#include "platform/FileReplacement.h"
#include "ui_JournalPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <algorithm>

namespace {
const QString CalendarSuffix = QStringLiteral(".ics");

// The record a row shows, read back from its cells. Journal dates are whole days, so the texts carry everything.
JournalRecord recordOfRow(const JournalTableModel& table, int row) {
    const auto dateOf = [&](int column) { return parseDateText(table.cellText(row, column)).value_or(0); };
    JournalRecord record;
    record.pairAlias = table.cellText(row, JournalTableModel::AliasColumn);
    record.resultText = table.cellText(row, JournalTableModel::ResultColumn);
    record.faterBirth = dateOf(JournalTableModel::FaterColumn);
    record.mutterBirth = dateOf(JournalTableModel::MutterColumn);
    record.dataX = dateOf(JournalTableModel::DataXColumn);
    return record;
}

QString skippedText(const CalendarExport& calendar) {
    QString text;
    if (calendar.refusals > 0)
        text += JournalPanel::tr("\nСтроки с отказом пропущены: %n.", nullptr, calendar.refusals);
    if (calendar.unreadable > 0)
        text += JournalPanel::tr("\nНераспознанные строки пропущены: %n.", nullptr, calendar.unreadable);
    return text;
}

// The user's documents folder, where a file for other programs belongs; the home folder when there is none.
QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString replaceQuestion(const QString& name) {
    return JournalPanel::tr("Файл \"%1\" уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(name));
}

void writeCalendarFile(const QString& name, const QByteArray& text) {
    QString error;
    if (!replaceFileContent(name, text, error))
        throw JournalError(JournalPanel::tr("Не удалось записать файл календаря \"%1\": %2")
                               .arg(QDir::toNativeSeparators(name), error));
}
} // namespace

void JournalPanel::connectCalendarMenu() {
    journalMenu_ = new QMenu(host_.window());
    QAction* save = journalMenu_->addAction(tr("Сохранить в календарь…"));
    save->setObjectName(QStringLiteral("SaveToCalendar"));
    connect(save, &QAction::triggered, this, host_.userAction([this] { LogViewSaveToCalendar(); }));
    // The item says which rows it writes, so that a user who cannot see the table hears it.
    connect(journalMenu_, &QMenu::aboutToShow, this, [this, save] {
        save->setEnabled(host_.journalModel().rowCount() > 0);
        save->setText(hasSelectedJournalRow() ? tr("Сохранить в календарь выбранную строку…")
                                              : tr("Сохранить в календарь все строки…"));
    });
    ui->LogView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->LogView, &QWidget::customContextMenuRequested, this, [this, save](QPoint at) {
        journalMenu_->popup(ui->LogView->viewport()->mapToGlobal(at));
        // Highlighted at once, so that the menu key and Enter are enough and a screen reader names the item.
        if (save->isEnabled())
            journalMenu_->setActiveAction(save);
    });
}

void JournalPanel::LogViewSaveToCalendar() {
    host_.heldJournal().finishLoading();
    QList<int> rows;
    for (const QModelIndex& index : ui->LogView->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        for (int row = 0; row < host_.journalModel().rowCount(); ++row)
            rows << row;
    std::sort(rows.begin(), rows.end());
    std::vector<JournalRecord> records;
    for (int row : rows)
        records.push_back(recordOfRow(host_.journalModel(), row));

    const CalendarExport calendar =
        calendarOf(records, host_.desktop().clock->now(), CalendarProgram{ApplicationTitle, CalendarDomain});
    if (calendar.events == 0) {
        host_.showMessage(tr("В выбранных строках нет ни прогноза, ни периода для календаря.") + skippedText(calendar));
        return;
    }
    if (calendarFolder_.isEmpty())
        calendarFolder_ = documentsFolder();
    QString name = host_.desktop().boxes->askSaveFileName(
        host_.window(), tr("Сохранить в календарь"), QDir(calendarFolder_).filePath(host_.logName() + CalendarSuffix),
        tr("Календарь iCalendar (*.ics)"), CalendarSuffix.mid(1));
    if (name.isEmpty())
        return;
    // A dialog that returns the name as typed has asked about that name, not about the file written here.
    if (!name.endsWith(CalendarSuffix, Qt::CaseInsensitive)) {
        name += CalendarSuffix;
        if (QFileInfo::exists(name) &&
            !host_.desktop().boxes->ConfirmBox(host_.window(), ApplicationTitle, replaceQuestion(name),
                                               ModalBoxes::DialogType::Confirmation))
            return;
    }
    calendarFolder_ = QFileInfo(name).absolutePath();
    writeCalendarFile(name, calendar.text);
    host_.showMessage(tr("В календарь записано событий: %n.", nullptr, calendar.events) + skippedText(calendar));
}
