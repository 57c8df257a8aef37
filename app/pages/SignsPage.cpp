// The signs tab: the text of a sign scrolling beside its picture, and the compatibility table.
#include "app/UNasc.h"

#include "app/Pictures.h"
#include "app/pages/TextWrap.h"
#include "content/ContentError.h"
#include "content/SignTexts.h"
#include "platform/TextLines.h"
#include "ui_SignsPage.h"
#include "ui_UNasc.h"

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
        icons << QPixmap(QStringLiteral(":/icons/small/%1").arg(sign));
    return icons;
}

void fillCompatibilityTable(QTableWidget& table) {
    const QList<QPixmap> icons = ImageList1();
    table.setRowCount(static_cast<int>(compatibilityTable.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const CompatibilityRow& entry = compatibilityTable[row];
        QIcon icon(icons.value(row));
        // A scaled screen gets the sign's large badge at its pixels: the small one enlarged would be blurred.
        if (table.devicePixelRatioF() > 1)
            icon.addPixmap(picturePixmap(iconResourcePath(row + 1), QSize(16, 16), table.devicePixelRatioF()));
        auto* sign = new QTableWidgetItem(icon, QString::fromUtf16(entry.sign));
        table.setItem(row, 0, sign);
        table.setItem(row, 1, new QTableWidgetItem(QString::fromUtf16(entry.friends)));
        table.setItem(row, 2, new QTableWidgetItem(QString::fromUtf16(entry.foes)));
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
        throw ContentError(QStringLiteral("Тексты о знаках зодиака не найдены в программе."));
    return wrapText(signText(*texts, sign), font, SignTextWidth);
}
} // namespace

void TfmNasc::finishSignsPage() {
    // A narrow list: long entries wrap instead of hiding behind a horizontal scroll bar.
    signsPage_->SodBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    signsPage_->SodBox->setWordWrap(true);
    signsPage_->SodBox->setTextElideMode(Qt::ElideNone);
    signsPage_->SodBox->setFont(windowFont(10));
    fillCompatibilityTable(*signsPage_->sovmest);
    connect(signsPage_->SodBox, &QListWidget::itemClicked, this, userAction(&TfmNasc::SodBoxClick));
    // Stepping through the list with the arrow keys counts as choosing, as a click does.
    connect(signsPage_->SodBox, &QListWidget::currentRowChanged, this, userAction(&TfmNasc::SodBoxClick));
    connect(signsPage_->SodText, &ScrollingPanel::pauseToggled, this, [this](bool paused) {
        announce(paused ? QStringLiteral("Прокрутка остановлена") : QStringLiteral("Прокрутка продолжена"));
    });
    nameControls();
}

void TfmNasc::SodBoxClick() {
    const int item = signsPage_->SodBox->currentRow();
    // The list makes its first item current when the focus enters it; only a selected item is the user's choice.
    if (item < 0 || !signsPage_->SodBox->item(item)->isSelected())
        return;
    if (item == CompatibilityItem) {
        signsPage_->SodText->setActive(false);
        signsPage_->sovmest->setFont(font());
        signsPage_->sovmest->show();
        signsPage_->sovmest->raise();
        return;
    }
    signsPage_->sovmest->hide();
    if (item == CloseItem) {
        signsPage_->SodText->setActive(false);
        return;
    }
    const ZodiacSign sign = item + 1;
    signsPage_->SodText->setLines(signLines(sign, font()));
    // A missing picture leaves the panel without one: the text still scrolls.
    signsPage_->SodText->setPicture(
        pictureImage(rawResourcePath(signPictureName(sign)), signsPage_->SodText->devicePixelRatioF()));
    signsPage_->SodText->setActive(true);
}
