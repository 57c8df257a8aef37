/*
 * Turns the program's arguments into a CommandLine value and carries out the forecast that --check
 * asks for. One option table drives both the reading and the help text. splitArguments sorts the
 * raw arguments into options and positional ones by their form; parseCommandLine then judges what
 * was given together and answers with one action, or with a refusal carrying its text. opensWindow
 * runs the same parse before any application object exists, and checkToJournal takes a CommandLine
 * that parsed as a check.
 */
#include "journal/CommandLine.h"

#include "engine/Forecast.h"
#include "journal/JournalFile.h"
#include "journal/StartNames.h"

#include <QCoreApplication>
#include <array>
#include <map>
#include <optional>

struct CommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

namespace {

// A refusal starts from a fresh CommandLine, so values filled in before it was decided never reach
// the caller.
CommandLine refusal(const QString& why) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.text = CommandLineText::tr("plodvex: %1\nСправка: plodvex --help\n").arg(why);
    return refused;
}

// The program's own options, in the order the help lists them. The help and every refusal are the program's own
// texts, in the interface's language whatever Qt's locale says; Qt's options are taken by QApplication before
// this reading. The texts are translated where they are shown, so that a table made before the translation was
// installed still speaks the interface's language.
enum class Option { Help, HelpAll, Version, Journal, Check, Alias, Language };

struct OptionEntry {
    Option option;
    QStringList names;     // one letter: "-h"; longer: "--help"
    // Must not be null: the reading and the help look at its first character to tell a switch from
    // an option with a value.
    const char* valueName; // empty for a switch
    const char* description;
    // An unlisted option is still accepted; only helpText() skips it, as with --help-all.
    bool listed = true;
};

const std::array<OptionEntry, 7>& optionTable() {
    static const std::array<OptionEntry, 7> table{{
        {Option::Help,
         {QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
         "",
         QT_TRANSLATE_NOOP("CommandLine", "Показать эту справку.")},
        {Option::HelpAll, {QStringLiteral("help-all")}, "", "", false},
        {Option::Version,
         {QStringLiteral("v"), QStringLiteral("version")},
         "",
         QT_TRANSLATE_NOOP("CommandLine", "Показать версию программы.")},
        {Option::Journal,
         {QStringLiteral("journal")},
         QT_TRANSLATE_NOOP("CommandLine", "имя"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "Начать с логфайла <имя> (файл <имя>.log в папке программы) вместо сохраненного.")},
        {Option::Check,
         {QStringLiteral("check")},
         "",
         QT_TRANSLATE_NOOP("CommandLine", "Без окна: проверить ДатуХ для пары, как кнопка \"Проверить\", напечатать "
                                          "результат и записать его в логфайл (--journal, иначе Default). Нужен "
                                          "--alias.")},
        {Option::Alias,
         {QStringLiteral("alias")},
         QT_TRANSLATE_NOOP("CommandLine", "псевдоним"),
         QT_TRANSLATE_NOOP("CommandLine", "Псевдоним пары для --check, до 20 знаков кодировки Windows-1251.")},
        {Option::Language,
         {QStringLiteral("lang")},
         "ru|en",
         QT_TRANSLATE_NOOP("CommandLine", "Язык окна и текстов на этот запуск: ru (русский) или en (английский); "
                                          "без него язык следует списку языков рабочего стола.")},
    }};
    return table;
}

QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString valueNameOf(const OptionEntry& entry) {
    return CommandLineText::tr(entry.valueName);
}

const OptionEntry* optionNamed(const QString& name) {
    for (const OptionEntry& entry : optionTable())
        if (entry.names.contains(name))
            return &entry;
    return nullptr;
}

// The arguments read as QCommandLineParser reads them: "--name value", "--name=value", switches of one letter
// that may be joined ("-hv"), "--" before arguments that are never options, and a lone "-" as an argument.
struct SplitArguments {
    // A key being present is what counts as given: a switch is stored with an empty value, and so
    // is "--journal=", which value() alone can't tell from an absent option.
    std::map<Option, QString> set; // the last value given wins
    QStringList positional;
    bool isSet(Option option) const { return set.count(option) > 0; }
    QString value(Option option) const { return isSet(option) ? set.at(option) : QString(); }
};

// Why the arguments cannot be read, or nothing.
std::optional<QString> splitArguments(const QStringList& arguments, SplitArguments& split) {
    bool onlyPositional = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The length test sends an empty argument and a lone "-" to the positional ones.
        if (onlyPositional || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            split.positional << argument;
        } else if (argument == QLatin1String("--")) {
            onlyPositional = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            // In "--journal=May" the sign is at 9, so the name is the 7 characters from 2 on and
            // the value starts at 10. Only the first "=" divides: "--journal=a=b" gives the value
            // "a=b".
            const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
            const OptionEntry* entry = optionNamed(name);
            // One-letter names need the single dash, so "--h" is refused though "h" is in the
            // table. Without a "=" `equals` is -1 and left() returns the whole argument for the
            // message.
            if (!entry || name.size() == 1)
                return CommandLineText::tr("неизвестный параметр \"%1\".").arg(argument.left(equals));
            const bool isSwitch = *entry->valueName == '\0';
            if (isSwitch && equals >= 0)
                return CommandLineText::tr("параметр %1 не принимает значения.").arg(dashed(name));
            // This keeps the ++i below inside the list: an option in last place without "=" has no
            // value to take.
            if (!isSwitch && equals < 0 && i + 1 == arguments.size())
                return CommandLineText::tr("после %1 нужно значение <%2>.").arg(dashed(name), valueNameOf(*entry));
            // The next argument is taken whatever it looks like: "--journal --check" names the
            // journal "--check" and asks for no check.
            split.set[entry->option] = isSwitch ? QString() : equals >= 0 ? argument.mid(equals + 1) : arguments[++i];
        } else {
            // Each letter is looked up by itself, so "-hv" sets Help and Version, while "-help"
            // fails at "e". The one-letter names in the table all belong to switches, which is why
            // no value is looked for; a one-letter option with a value would need its own handling
            // here.
            for (const QChar letter : QStringView(argument).mid(1)) {
                const OptionEntry* entry = optionNamed(QString(letter));
                if (!entry)
                    return CommandLineText::tr("неизвестный параметр \"%1\".").arg(argument);
                split.set[entry->option] = QString();
            }
        }
    }
    return std::nullopt;
}

// Lines of the help, as wide as a terminal's.
constexpr qsizetype HelpWidth = 79;

// Lines of at most `width` characters, broken between words.
QStringList wrapWords(const QString& text, qsizetype width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word: with width 10, "aaaa bbbbb" just fits as 4 + 1 + 5.
        // A word longer than the width stays whole on a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// "  -v, --version        Показать версию программы.", the description wrapped in its column.
QString helpRow(const QString& term, const QString& description) {
    // Two spaces, the term padded to 21 and one space fill the 24 columns. A term of 22 characters
    // or more overruns them, so its description starts on the next line, indented by 24. Either
    // way the description has 79 - 24 = 55 columns.
    constexpr qsizetype TermWidth = 24;
    QString row = QStringLiteral("  ") + term.leftJustified(TermWidth - 3) + QLatin1Char(' ');
    if (row.size() > TermWidth)
        row += QLatin1Char('\n') + QString(TermWidth, QLatin1Char(' '));
    row += wrapWords(description, HelpWidth - TermWidth).join(QLatin1Char('\n') + QString(TermWidth, QLatin1Char(' ')));
    return row + QLatin1Char('\n');
}

QString helpText() {
    const QString about = CommandLineText::tr("%1: прогноз пола будущего ребенка по датам рождения родителей и дате "
                                              "зачатия, планирование периодов зачатия.")
                              .arg(ApplicationTitle);
    QString text = CommandLineText::tr("Использование: plodvex [параметры] [Адам Ева ДатаХ]\n%1\n"
                                       "Без параметров открывает окно программы.\n\nПараметры:\n")
                       .arg(wrapWords(about, HelpWidth).join(QLatin1Char('\n')));
    for (const OptionEntry& entry : optionTable()) {
        if (!entry.listed)
            continue;
        QStringList names;
        for (const QString& name : entry.names)
            if (name != QLatin1String("?"))
                names << dashed(name);
        QString term = names.join(QStringLiteral(", "));
        if (*entry.valueName != '\0')
            term += QStringLiteral(" <%1>").arg(valueNameOf(entry));
        text += helpRow(term, CommandLineText::tr(entry.description));
    }
    text += CommandLineText::tr("\nАргументы:\n") +
            helpRow(CommandLineText::tr("Адам Ева ДатаХ"),
                    CommandLineText::tr(
                        "С --check: дата рождения Адама, дата рождения Евы и ДатаХ, каждая как ДД.ММ.ГГГГ.")) +
            QLatin1Char('\n') +
            wrapWords(CommandLineText::tr("Стандартные параметры Qt (-platform, -style и другие) действуют, когда "
                                          "открывается окно программы."),
                      HelpWidth)
                .join(QLatin1Char('\n')) +
            QLatin1Char('\n');
    return text;
}
} // namespace

// Runs the full parse, so a --check with a bad date is already a refusal here. A refusal can still
// mean the window when some argument has the form of a Qt option: one dash and at least two
// characters after it, as in "-platform", but not "-x" or "--foo".
bool opensWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.action != CommandLine::Action::Refuse)
        return commandLine.action == CommandLine::Action::OpenWindow;
    // Qt's own options (-platform, -style, ...) are known only to QApplication, which takes them out before the
    // command line is read again; anything else refused is told without a display.
    for (const QString& argument : arguments.mid(1))
        if (argument.size() > 2 && argument.startsWith(QLatin1Char('-')) && argument[1] != QLatin1Char('-'))
            return true;
    return false;
}

// The first check that applies decides. Unreadable arguments and an unknown language are refused
// even beside --help; help comes before the version, so "-hv" shows the help; both return before
// the alias and dates are looked at, so "--help --alias x" is not refused.
CommandLine parseCommandLine(const QStringList& arguments) {
    SplitArguments split;
    if (const std::optional<QString> why = splitArguments(arguments, split))
        return refusal(*why);
    CommandLine result;
    if (split.isSet(Option::Language)) {
        result.language = languageNamed(split.value(Option::Language));
        if (!result.language)
            return refusal(
                CommandLineText::tr("неизвестный язык \"%1\": --lang принимает ru (русский) или en (английский).")
                    .arg(split.value(Option::Language)));
    }
    if (split.isSet(Option::Help) || split.isSet(Option::HelpAll)) {
        result.action = CommandLine::Action::ShowHelp;
        result.text = helpText();
        return result;
    }
    if (split.isSet(Option::Version)) {
        result.action = CommandLine::Action::ShowVersion;
        result.text = QStringLiteral("plodvex %1\n").arg(QStringLiteral(PLODVEX_VERSION));
        return result;
    }
    result.journal = split.value(Option::Journal);
    // An absent --journal also reads as an empty name, hence the isSet(): only an explicit empty
    // one is refused.
    if (split.isSet(Option::Journal) && result.journal.isEmpty())
        return refusal(CommandLineText::tr("после --journal нужно имя логфайла."));
    const QStringList& dates = split.positional;
    if (!split.isSet(Option::Check)) {
        if (split.isSet(Option::Alias))
            return refusal(CommandLineText::tr("--alias действует только вместе с --check."));
        if (!dates.isEmpty())
            return refusal(CommandLineText::tr("лишние аргументы: %1").arg(dates.join(QLatin1Char(' '))));
        return result;
    }

    result.action = CommandLine::Action::Check;
    // For the window an empty name is left as it is; a check has to write somewhere, so the
    // default is filled in here.
    if (result.journal.isEmpty())
        result.journal = DefaultJournalName;
    result.alias = split.value(Option::Alias);
    if (result.alias.isEmpty() || isAliasPrompt(result.alias))
        return refusal(CommandLineText::tr("для --check нужен псевдоним пары: --alias <псевдоним>."));
    // checkToJournal cuts the alias to this capacity, so a longer one must be refused here, or the
    // record would carry another alias than the one typed.
    if (result.alias.size() > PairAliasCapacity)
        return refusal(CommandLineText::tr("псевдоним длиннее %1 символов.").arg(PairAliasCapacity));
    if (const QString why = aliasRefusal(result.alias); !why.isEmpty())
        return refusal(why);
    // The count is settled first, since the loop below reads dates[0] to dates[2].
    if (dates.size() != 3)
        return refusal(CommandLineText::tr("для --check нужны три даты: Адам, Ева, ДатаХ."));
    DateValue* const targets[] = {&result.fatherBirth, &result.motherBirth, &result.dataX};
    for (int i = 0; i < 3; ++i) {
        const std::optional<DateValue> date = parseDateText(dates[i]);
        if (!date)
            return refusal(CommandLineText::tr("неверная дата \"%1\"; даты пишутся как ДД.ММ.ГГГГ.").arg(dates[i]));
        *targets[i] = *date;
    }
    return result;
}

// Meant for a CommandLine whose action is Check: otherwise the dates are still 0 and the alias is
// empty. The record is written before the line is returned, so a caller that gets the line knows
// the append did not throw.
QString checkToJournal(const CommandLine& commandLine) {
    const AgeLimits limits;
    const DateValue firstBoyDay =
        Nascodate(true, commandLine.dataX, commandLine.fatherBirth, commandLine.motherBirth, limits);
    const QString line = checkResultLine(commandLine.dataX, firstBoyDay, limits);
    JournalRecord record;
    record.pairAlias = commandLine.alias.left(PairAliasCapacity);
    // Only the stored copy is cut to the record's capacity; the caller gets the full line.
    record.resultText = line.left(ResultTextCapacity);
    record.faterBirth = commandLine.fatherBirth;
    record.mutterBirth = commandLine.motherBirth;
    record.dataX = commandLine.dataX;
    appendRecord(journalFileName(commandLine.journal), record);
    return line;
}
