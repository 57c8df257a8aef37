#include "output/AddressList.h"

#include "journal/JournalFile.h"
#include "platform/ListFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

struct AddressListText {
    Q_DECLARE_TR_FUNCTIONS(AddressList)
};

namespace {
// Letters and digits of any script, and of the other characters of RFC 5322's local part those that mean nothing
// to a "mailto:" address, to xdg-email or to a mail program's command line.
bool localCharacter(QChar c) {
    return c.isLetterOrNumber() || QStringLiteral("!$*+-/=^_{|}~.").contains(c);
}

bool domainLabel(const QString& label) {
    return !label.isEmpty() &&
           std::all_of(label.cbegin(), label.cend(), [](QChar c) { return c.isLetterOrNumber() || c == '-'; });
}

bool isAddress(const QString& text) {
    const qsizetype at = text.indexOf('@');
    if (at <= 0 || text.indexOf('@', at + 1) >= 0)
        return false;
    const QString local = text.left(at);
    const QStringList labels = text.mid(at + 1).split('.');
    return std::all_of(local.cbegin(), local.cend(), localCharacter) &&
           std::all_of(labels.cbegin(), labels.cend(), domainLabel);
}

bool breaksLines(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// Control characters shown as their pictures, so that a message box shows where they are.
QString shown(const QString& text) {
    QString out = text.left(200);
    for (QChar& c : out)
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
    return out;
}

QString refusalOf(const QString& entry) {
    return AddressListText::tr("«%1» — не адрес электронной почты.\n\nВведите один или несколько адресов вида "
                               "имя@домен через запятую или точку с запятой. Кавычки, пробелы, переводы строки и знаки "
                               "? & % # внутри адреса недопустимы.")
        .arg(shown(entry));
}
} // namespace

void rememberAddress(QStringList& entries, const QString& entry) {
    if (!entries.contains(entry, Qt::CaseInsensitive))
        entries.prepend(entry);
}

void addToAddressList(const QString& fileName, const QString& entry) {
    QStringList written;
    const QString failure = changeListFile(
        fileName,
        [&entry](ListFile& list) {
            if (encodable(entry, list.encoding))
                rememberAddress(list.lines, entry);
        },
        written);
    if (!failure.isEmpty())
        throw JournalError(AddressListText::tr("Не удалось записать список адресов «%1»: %2")
                               .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), failure));
}

QString addressOf(const QString& entry) {
    const qsizetype colon = entry.indexOf(':');
    return colon < 0 ? entry : entry.mid(colon + 1);
}

Recipient cleanRecipient(const QString& typed) {
    Recipient recipient;
    recipient.entry = typed.trimmed();
    // A line break inside would split the entry in the list, and in a letter's header start a field of its own.
    if (std::any_of(recipient.entry.cbegin(), recipient.entry.cend(), breaksLines)) {
        recipient.refusal = refusalOf(recipient.entry);
        return recipient;
    }
    QStringList addresses;
    for (const QString& part : addressOf(recipient.entry).split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString address = part.trimmed();
        if (address.isEmpty())
            continue;
        if (!isAddress(address)) {
            recipient.refusal = refusalOf(recipient.entry);
            return recipient;
        }
        addresses.append(address);
    }
    recipient.address = addresses.join(',');
    return recipient;
}
