#include "app/pages/SignsPage.h"

#include "app/Pictures.h"
#include "app/WindowLook.h"
#include "app/pages/LaterPage.h"
#include "app/pages/PageHost.h"
#include "app/pages/TextWrap.h"
#include "content/ContentError.h"
#include "content/SignTexts.h"
#include "platform/TextLines.h"
#include "ui_SignsPage.h"

#include <QHeaderView>
#include <QListWidget>

namespace {
constexpr int CompatibilityItem = 12;
constexpr int CloseItem = 13;

// The texts are laid out as a word-wrapping box 160 pixels wide shows them: its frame and inner margins take
// 5 pixels on each side.
constexpr int WrapBoxWidth = 160;
constexpr int WrapBoxInset = 5;
constexpr int SignTextWidth = WrapBoxWidth - 2 * WrapBoxInset;

// The small sign pictures of the compatibility table, 16 x 16, sign 1 first.
QList<QPixmap> ImageList1() {
    QList<QPixmap> icons;
    for (ZodiacSign sign = 1; sign <= 12; ++sign)
        icons << QPixmap::fromImage(readStillPicture(QStringLiteral(":/icons/small/%1").arg(sign)));
    return icons;
}

void fillCompatibilityTable(QTableWidget& table) {
    const QList<QPixmap> icons = ImageList1();
    table.setRowCount(static_cast<int>(CompatibilityRows));
    for (int row = 0; row < table.rowCount(); ++row) {
        const CompatibilityRow entry = compatibilityRow(row);
        QIcon icon(icons.value(row));
        // A scaled screen gets the sign's large badge at its pixels: the small one enlarged would be blurred.
        if (table.devicePixelRatioF() > 1)
            icon.addPixmap(picturePixmap(iconResourcePath(row + 1), QSize(16, 16), table.devicePixelRatioF()));
        auto* sign = new QTableWidgetItem(icon, entry.sign);
        table.setItem(row, 0, sign);
        table.setItem(row, 1, new QTableWidgetItem(entry.friends));
        table.setItem(row, 2, new QTableWidgetItem(entry.foes));
    }
    const int columnWidths[] = {88, 100, 120};
    for (int column = 0; column < 3; ++column)
        table.setColumnWidth(column, columnWidths[column]);
    table.setIconSize(QSize(16, 16));
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(18);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
}

QStringList signLines(ZodiacSign sign, const QFont& font) {
    const std::optional<QStringList> texts = LoadResourceLines(QStringLiteral("SODIAK"));
    if (!texts)
        throw ContentError(SignsPage::tr("Тексты о знаках зодиака не найдены в программе."));
    return wrapText(signText(*texts, sign), font, SignTextWidth);
}
} // namespace

SignsPage::SignsPage(QWidget* sheet, PageHost& host) : ui(new Ui::SignsPage), sheet_(sheet), host_(host) {
    fillWithForm(*ui, sheet);
    // A narrow list: long entries wrap instead of hiding behind a horizontal scroll bar.
    ui->SodBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->SodBox->setWordWrap(true);
    ui->SodBox->setTextElideMode(Qt::ElideNone);
    ui->SodBox->setFont(windowFont(10));
    fillCompatibilityTable(*ui->sovmest);
    const auto choose = host_.userAction([this] { SodBoxClick(); });
    connect(ui->SodBox, &QListWidget::itemClicked, this, choose);
    // Stepping through the list with the arrow keys counts as choosing, as a click does.
    connect(ui->SodBox, &QListWidget::currentRowChanged, this, choose);
    connect(ui->SodText, &ScrollingPanel::pauseToggled, this,
            [this](bool paused) { host_.announce(paused ? tr("Прокрутка остановлена") : tr("Прокрутка продолжена")); });
}

SignsPage::~SignsPage() = default;

void SignsPage::SodBoxClick() {
    const int item = ui->SodBox->currentRow();
    // The list makes its first item current when the focus enters it; only a selected item is the user's choice.
    if (item < 0 || !ui->SodBox->item(item)->isSelected())
        return;
    if (item == CompatibilityItem) {
        ui->SodText->setActive(false);
        ui->sovmest->setFont(sheet_->window()->font());
        ui->sovmest->show();
        ui->sovmest->raise();
        return;
    }
    ui->sovmest->hide();
    if (item == CloseItem) {
        ui->SodText->setActive(false);
        return;
    }
    const ZodiacSign sign = item + 1;
    ui->SodText->setLines(signLines(sign, sheet_->window()->font()));
    // A missing picture leaves the panel without one: the text still scrolls.
    ui->SodText->setPicture(pictureImage(rawResourcePath(signPictureName(sign)), ui->SodText->devicePixelRatioF()));
    ui->SodText->setActive(true);
}
