// The habits of a desktop program: F1 for the help, Ctrl+Tab from any control, tooltips and the box
// "О программе".
#include "app/UNasc.h"

#include "platform/ProgramFolders.h"
#include "platform/Registry.h"
#include "ui_UNasc.h"

#include <QDir>
#include <QShortcut>

namespace {
// Each key gets its own shortcut, owned by the window and deleted with it.
void onKeys(QWidget* window, const QList<QKeySequence>& keys, const std::function<void()>& action) {
    for (const QKeySequence& key : keys) {
        // The window's context: the journal table, the help text and the lists would otherwise keep Ctrl+Tab.
        auto* shortcut = new QShortcut(key, window, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, action);
    }
}
} // namespace

void TfmNasc::connectDesktopHabits() {
    ui->btNow->setToolTip(tr("Сегодня: дата зачатия и начало периода становятся сегодняшним днем"));
    ui->btLog->setToolTip(tr("Показать или скрыть логфайл"));
    ui->btHelp->setToolTip(tr("Показать или скрыть справку (F1; о программе: Shift+F1)"));
    QTabWidget* tabs = ui->DateControl;
    // Adding count() before the remainder keeps the index from going negative: with four tabs, a
    // step back from 0 gives (0 - 1 + 4) % 4 = 3, and a step on from 3 gives 8 % 4 = 0.
    auto step = [tabs](int by) {
        return [tabs, by] { tabs->setCurrentIndex((tabs->currentIndex() + by + tabs->count()) % tabs->count()); };
    };
    onKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, step(1));
    // Shift can turn Tab into Backtab before the shortcut is matched, so both spellings are bound.
    onKeys(this,
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
           step(-1));
    onKeys(this, {QKeySequence(Qt::Key_F1)}, userAction(&TfmNasc::showHelpPanel));
    onKeys(this, {QKeySequence(Qt::SHIFT | Qt::Key_F1)}, userAction(&TfmNasc::showAbout));
}

void TfmNasc::showHelpPanel() {
    // F1 does not toggle: with the help already open nothing changes and nothing is announced,
    // while an open log gives way to the help.
    if (!logShown() && isPanelOpen())
        return;
    panel_->setLogShown(false);
    LogHelpVisible(false);
    announcePanel();
}

void TfmNasc::showAbout() {
    // The cast gives null for any other kind of registry store, and the box then says that the
    // settings are not in a file.
    const auto* store = dynamic_cast<const FileRegistryBackend*>(desktop_.registry);
    const QString settings =
        store ? QDir::toNativeSeparators(store->fileOf(RegistryRoot::LocalMachine)) : tr("не в файле");
    // One arg() call with all six values fills the markers in a single pass, so a folder with %1
    // in its name is shown unchanged.
    desktop_.boxes->message(this, tr("О программе"),
                            tr("%1, версия %2\nПрогноз пола будущего ребенка по правилу обновления крови.\n\n"
                               "Лицензия: проприетарная, все права у автора.\nДомашняя страница: %3\n\n"
                               "Рабочая папка (логфайлы, списки): %4\nПапка программы (выгрузки, справка): %5\n"
                               "Настройки: %6")
                                .arg(ApplicationTitle, QStringLiteral(PLODVEX_VERSION), homePage(),
                                     QDir::toNativeSeparators(QDir::currentPath()),
                                     QDir::toNativeSeparators(programFolder()), settings));
}
