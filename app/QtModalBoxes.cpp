#include "app/QtModalBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QVBoxLayout>
#include <chrono>

struct ModalBoxesText {
    Q_DECLARE_TR_FUNCTIONS(ModalBoxes)
};

namespace {
QStyle::StandardPixmap iconOf(ModalBoxes::DialogType type) {
    switch (type) {
    case ModalBoxes::DialogType::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case ModalBoxes::DialogType::Warning:
        return QStyle::SP_MessageBoxWarning;
    case ModalBoxes::DialogType::Error:
        return QStyle::SP_MessageBoxCritical;
    case ModalBoxes::DialogType::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}
// Width a box needs so that the desktop's title bar shows its whole caption beside the window's icon and
// buttons; the title font is the desktop's, commonly a bold face of the usual size.
int captionRoom(const QString& caption) {
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + 160;
}

// A message box sizes itself to its text only; a strut across its grid keeps the caption whole.
void keepCaptionWhole(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionRoom(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

void QtModalBoxes::message(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    keepCaptionWhole(box);
    box.exec();
}

bool QtModalBoxes::ConfirmBox(QWidget* parent, const QString& caption, const QString& text, DialogType type,
                              DefaultAnswer answer) {
    // No close box and no system menu: the question is answered with one of the two buttons.
    QDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setWindowTitle(caption);
    auto* icon = new QLabel;
    icon->setPixmap(dialog.style()->standardIcon(iconOf(type)).pixmap(32, 32));
    auto* question = new QLabel(text);
    question->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(ModalBoxesText::tr("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(question, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // A button with the focus is the one Enter presses, so the default answer's button takes it.
    QPushButton* preset =
        buttons->button(answer == DefaultAnswer::Cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
    preset->setDefault(true);
    preset->setFocus();
    dialog.setMinimumWidth(std::max(360, captionRoom(caption)));
    // 140 pixels outside on Windows, less its 33-pixel frame; taller only when the question needs more lines.
    dialog.adjustSize();
    dialog.setFixedHeight(std::max(107, layout->totalHeightForWidth(dialog.width())));
    return dialog.exec() == QDialog::Accepted;
}

void QtModalBoxes::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    keepCaptionWhole(box);
    box.exec();
}

std::optional<QString> QtModalBoxes::recipientBox(QWidget* parent, const QStringList& entries, const QString& editText,
                                                  const Refusal& refusalOf) {
    QDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setWindowTitle(ModalBoxesText::tr("Кому будем отсылать?"));
    // 140 pixels outside on Windows, less its 33-pixel frame; the places are those of a message box.
    dialog.setFixedSize(330, 107);
    auto* icon = new QLabel(&dialog);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(16, 10, 32, 32);
    auto* text = new QLabel(ModalBoxesText::tr("Введите email получателя письма"), &dialog);
    text->setGeometry(60, 12, 262, 20);
    auto* recipient = new QComboBox(&dialog);
    recipient->setObjectName(QStringLiteral("recipient"));
    recipient->setEditable(true);
    // What is typed is what is sent: no entry is completed into it, and Enter adds nothing by itself.
    recipient->setCompleter(nullptr);
    recipient->setInsertPolicy(QComboBox::NoInsert);
    recipient->addItems(entries);
    recipient->setEditText(editText);
    recipient->setGeometry(60, 40, 200, recipient->sizeHint().height());
    // Labelled by the prompt above it, so that a screen reader names the field by it.
    text->setBuddy(recipient);
    recipient->setAccessibleName(text->text());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(ModalBoxesText::tr("Отмена"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->setGeometry(60, 107 - 8 - buttons->sizeHint().height(), 262, buttons->sizeHint().height());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QString reason = refusalOf ? refusalOf(recipient->currentText()) : QString();
        if (reason.isEmpty()) {
            dialog.accept();
            return;
        }
        // Over the prompt, which keeps the typed text for the correction.
        message(&dialog, QApplication::applicationName(), reason);
        recipient->setFocus();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    recipient->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return recipient->currentText();
}

DateValue SystemClock::today() {
    const QDate date = QDate::currentDate();
    return encodeDate(date.year(), date.month(), date.day()).value_or(0);
}

QDateTime SystemClock::now() {
    return QDateTime::currentDateTime();
}

int SystemClock::randomBelow(int n) {
    // Nanoseconds: two draws in the same millisecond still get different seeds.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    QRandomGenerator generator(static_cast<quint32>(ticks) ^ static_cast<quint32>(ticks >> 32));
    return n > 0 ? static_cast<int>(generator.bounded(static_cast<quint32>(n))) : 0;
}

QString QtModalBoxes::askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                      const QString& filter, const QString& defaultSuffix) {
    // The dialog adds the ending itself, so that its replace question is about the file that will be written.
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
