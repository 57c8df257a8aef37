#include "platform/MailAccounts.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <vector>

namespace {

// Configuration files are small; anything larger is not one of them.
constexpr qint64 MaxConfigSize = 16 * 1024 * 1024;

// An unreadable or oversized file gives an empty text, which the parsers turn into no groups or no
// preferences, so callers need no error path of their own.
QString readUtf8(const QString& path) {
    RegularFile file(path);
    if (!file.openRegular(QIODevice::ReadOnly) || file.size() > MaxConfigSize)
        return {};
    return QString::fromUtf8(file.readAll());
}

// An INI file as groups of keys in file order; later keys of the same name win.
struct IniGroup {
    QString name;
    // Sorted by key, not in file order; kconfigKey relies on this when a key occurs with and
    // without flags.
    std::map<QString, QString> values;
    QString value(const QString& key) const {
        const auto found = values.find(key);
        return found == values.end() ? QString() : found->second;
    }
};

std::vector<IniGroup> parseIni(const QString& text) {
    std::vector<IniGroup> groups;
    // Any line end, without a regular expression: the window reads this file while it opens.
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    for (QString line : unified.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            groups.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || groups.empty())
            continue;
        groups.back().values[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return groups;
}

QString profileFolder(const QString& root, const QString& path, bool relative) {
    // An empty path has to stay empty: joined to the root it would name the root itself and look
    // like a found profile.
    if (path.isEmpty())
        return {};
    return relative && QDir::isRelativePath(path) ? QDir(root).filePath(path) : path;
}

// The profile of the newest installation's default, else the profile marked Default=1.
QString defaultThunderbirdProfile(const QString& root) {
    const std::vector<IniGroup> groups = parseIni(readUtf8(QDir(root).filePath(QStringLiteral("profiles.ini"))));
    // All Install groups are searched before any Profile group, wherever they stand in the file;
    // the first one with a Default wins.
    for (const IniGroup& group : groups)
        if (group.name.startsWith(QStringLiteral("Install")) && !group.value(QStringLiteral("Default")).isEmpty())
            return profileFolder(root, group.value(QStringLiteral("Default")), true);
    for (const IniGroup& group : groups)
        if (group.name.startsWith(QStringLiteral("Profile")) && group.value(QStringLiteral("Default")) == "1")
            return profileFolder(root, group.value(QStringLiteral("Path")),
                                 group.value(QStringLiteral("IsRelative")) != "0");
    return {};
}

// String values of the user_pref() lines of a prefs.js.
std::map<QString, QString> stringPrefs(const QString& text) {
    // With MultilineOption "^" matches at each line, so a line that starts with "//" gives
    // nothing. Only quoted values match; numbers and booleans are passed over. The inner group
    // takes a backslash together with the character after it, so an escaped quote does not end the
    // string.
    static const QRegularExpression pref(
        QStringLiteral(R"re(^\s*user_pref\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\)\s*;)re"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression escape(QStringLiteral(R"(\\(.))"));
    std::map<QString, QString> prefs;
    for (const QRegularExpressionMatch& match : pref.globalMatch(text)) {
        QString value = match.captured(2);
        // Drops the backslash and keeps the character after it: a\"b becomes a"b.
        value.replace(escape, QStringLiteral("\\1"));
        // A later line for the same name replaces the earlier value.
        prefs[match.captured(1)] = value;
    }
    return prefs;
}

QString prefOf(const std::map<QString, QString>& prefs, const QString& name) {
    const auto found = prefs.find(name);
    return found == prefs.end() ? QString() : found->second;
}

// KConfig writes a few characters as escapes; an address holds none of them in practice, but a leading blank
// would be "\s".
QString kconfigValue(const QString& raw) {
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const QChar next = raw[++i];
        // "\sab" becomes " ab"; a doubled backslash becomes one, since any other character stands
        // for itself.
        value += next == 's' ? QChar(' ') : next == 't' ? QChar('\t') : next == 'n' ? QChar('\n') : next;
    }
    return value;
}

// A key may carry KConfig flags, as in "Email Address[$e]".
QString kconfigKey(const IniGroup& group, const QString& key) {
    // The plain key sorts before the same key with "[", so it is the one taken when both are
    // present.
    for (const auto& [name, value] : group.values)
        if (name == key || (name.startsWith(key + '[') && name.endsWith(']')))
            return kconfigValue(value);
    return {};
}

} // namespace

QString thunderbirdDefaultAddress(const QString& thunderbirdFolder) {
    const QString profile = defaultThunderbirdProfile(thunderbirdFolder);
    if (profile.isEmpty())
        return {};
    const std::map<QString, QString> prefs = stringPrefs(readUtf8(QDir(profile).filePath(QStringLiteral("prefs.js"))));
    // The chain by example: the default account "account1" leads to
    // mail.account.account1.identities with "id1,id2", the part before the first comma is "id1",
    // and mail.identity.id1.useremail holds the address.
    const QString account = prefOf(prefs, QStringLiteral("mail.accountmanager.defaultaccount"));
    if (account.isEmpty())
        return {};
    const QString identity =
        prefOf(prefs, QStringLiteral("mail.account.%1.identities").arg(account)).section(',', 0, 0).trimmed();
    if (identity.isEmpty())
        return {};
    return prefOf(prefs, QStringLiteral("mail.identity.%1.useremail").arg(identity)).trimmed();
}

QString kmailDefaultAddress(const QString& identitiesFile) {
    const std::vector<IniGroup> groups = parseIni(readUtf8(identitiesFile));
    QString defaultId;
    // A pass of its own, because [General] may stand after the identities it refers to.
    for (const IniGroup& group : groups)
        if (group.name == QStringLiteral("General"))
            defaultId = kconfigKey(group, QStringLiteral("Default Identity"));
    const IniGroup* first = nullptr;
    for (const IniGroup& group : groups) {
        if (!group.name.startsWith(QStringLiteral("Identity #")))
            continue;
        if (!first)
            first = &group;
        // Without the check for an empty id, an identity that has no uoid would match a missing
        // default and win over the first one. A matching identity is final, even if its address is
        // empty.
        if (!defaultId.isEmpty() && kconfigKey(group, QStringLiteral("uoid")) == defaultId)
            return kconfigKey(group, QStringLiteral("Email Address")).trimmed();
    }
    // KMail itself takes the first identity as default when none is marked.
    return first ? kconfigKey(*first, QStringLiteral("Email Address")).trimmed() : QString();
}

QString desktopMailAddress() {
    const QString thunderbird = thunderbirdDefaultAddress(QDir::home().filePath(QStringLiteral(".thunderbird")));
    if (!thunderbird.isEmpty())
        return thunderbird;
    QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // The XDG rules accept only absolute paths here, so a relative value is treated like an unset
    // one.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::home().filePath(QStringLiteral(".config"));
    return kmailDefaultAddress(QDir(config).filePath(QStringLiteral("emailidentities")));
}
