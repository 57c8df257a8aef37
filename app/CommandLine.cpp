/*
 * Decides from the arguments whether the program opens its window, prints a text or checks one
 * pair without a window. parseCommandLine does the reading and returns its verdict as a
 * CommandLine, with any text to print; a bad argument becomes a refusal there and does not end the
 * process. opensWindow runs it on the raw arguments for a first yes or no. checkToJournal takes a
 * parsed check, computes the forecast and appends it to the journal.
 */
#include "app/CommandLine.h"

#include "app/UNasc.h"
#include "engine/Forecast.h"
#include "journal/JournalFile.h"

#include <QCommandLineParser>

namespace {
// Starts from a fresh CommandLine, so whatever the caller had already filled in is dropped.
CommandLine refusal(const QString& why) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.text = QStringLiteral("plodvex: %1\nСправка: plodvex --help\n").arg(why);
    return refused;
}
} // namespace

bool opensWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = parseCommandLine(arguments);
    // A successful parse settles the answer at once: help, version and a check need no window.
    // After a refusal, -platform (one dash, more than two characters) still counts as a possible
    // Qt option, while --bogus and -x do not.
    if (commandLine.action != CommandLine::Action::Refuse)
        return commandLine.action == CommandLine::Action::OpenWindow;
    // Qt's own options (-platform, -style, ...) are known only to QApplication, which takes them out before the
    // command line is read again; anything else refused is told without a display.
    for (const QString& argument : arguments.mid(1))
        if (argument.size() > 2 && argument.startsWith(QLatin1Char('-')) && argument[1] != QLatin1Char('-'))
            return true;
    return false;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1: прогноз пола будущего ребенка по датам рождения родителей и дате зачатия, "
                       "планирование периодов зачатия.\nБез параметров открывает окно программы.")
            .arg(ApplicationTitle));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Показать версию программы."));
    const QCommandLineOption journalOption(
        QStringLiteral("journal"),
        QStringLiteral("Начать с логфайла <имя> (файл <имя>.log в папке программы) вместо сохраненного."),
        QStringLiteral("имя"));
    const QCommandLineOption checkOption(
        QStringLiteral("check"),
        QStringLiteral("Без окна: проверить ДатуХ для пары, как кнопка \"Проверить\", напечатать результат "
                       "и записать его в логфайл (--journal, иначе Default). Нужен --alias."));
    const QCommandLineOption aliasOption(QStringLiteral("alias"),
                                         QStringLiteral("Псевдоним пары для --check, до 20 символов."),
                                         QStringLiteral("псевдоним"));
    parser.addOptions({versionOption, journalOption, checkOption, aliasOption});
    parser.addPositionalArgument(QStringLiteral("даты"),
                                 QStringLiteral("С --check: дата рождения Адама, дата рождения Евы и ДатаХ, "
                                                "каждая как ДД.ММ.ГГГГ."),
                                 QStringLiteral("[Адам Ева ДатаХ]"));

    // parse() only reports a failure, where process() would print it and exit. It comes before the
    // test for help, so --help beside an unknown option is refused.
    if (!parser.parse(arguments))
        return refusal(parser.errorText());
    CommandLine result;
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Action::ShowHelp;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.action = CommandLine::Action::ShowVersion;
        result.text = QStringLiteral("plodvex %1\n").arg(QStringLiteral(PLODVEX_VERSION));
        return result;
    }
    result.journal = parser.value(journalOption);
    // The value is empty both without --journal and with an empty name after it; isSet tells the
    // two apart, as only the second is an error.
    if (parser.isSet(journalOption) && result.journal.isEmpty())
        return refusal(QStringLiteral("после --journal нужно имя логфайла."));
    const QStringList dates = parser.positionalArguments();
    if (!parser.isSet(checkOption)) {
        if (parser.isSet(aliasOption))
            return refusal(QStringLiteral("--alias действует только вместе с --check."));
        if (!dates.isEmpty())
            return refusal(QStringLiteral("лишние аргументы: %1").arg(dates.join(QLatin1Char(' '))));
        return result;
    }

    // Any refusal below replaces the whole result, so a Check leaves this function only with a
    // journal name, an alias that fits and three valid dates.
    result.action = CommandLine::Action::Check;
    if (result.journal.isEmpty())
        result.journal = DefaultJournalName;
    result.alias = parser.value(aliasOption);
    if (result.alias.isEmpty() || result.alias == AliasPrompt)
        return refusal(QStringLiteral("для --check нужен псевдоним пары: --alias <псевдоним>."));
    if (result.alias.size() > PairAliasCapacity)
        return refusal(QStringLiteral("псевдоним длиннее %1 символов.").arg(PairAliasCapacity));
    if (dates.size() != 3)
        return refusal(QStringLiteral("для --check нужны три даты: Адам, Ева, ДатаХ."));
    // The position alone gives a date its meaning: of 01.02.1980 03.04.1982 05.06.2010 the second
    // becomes motherBirth.
    DateValue* const targets[] = {&result.fatherBirth, &result.motherBirth, &result.dataX};
    for (int i = 0; i < 3; ++i) {
        const std::optional<DateValue> date = parseDateText(dates[i]);
        if (!date)
            return refusal(QStringLiteral("неверная дата \"%1\"; даты пишутся как ДД.ММ.ГГГГ.").arg(dates[i]));
        *targets[i] = *date;
    }
    return result;
}

QString checkToJournal(const CommandLine& commandLine) {
    const AgeLimits limits;
    const DateValue firstBoyDay =
        Nascodate(true, commandLine.dataX, commandLine.fatherBirth, commandLine.motherBirth, limits);
    // The value is either a day or a refusal code, so isRefusal has to be asked before it is used
    // as a date. A refusal goes into the journal just as a forecast does.
    const QString line =
        isRefusal(firstBoyDay) ? refusalLine(firstBoyDay, limits) : forecastLine(commandLine.dataX, firstBoyDay);
    JournalRecord record;
    // Both texts are cut to the record's capacities, but the caller gets the whole line back even
    // where the journal holds a shortened one.
    record.pairAlias = commandLine.alias.left(PairAliasCapacity);
    record.resultText = line.left(ResultTextCapacity);
    record.faterBirth = commandLine.fatherBirth;
    record.mutterBirth = commandLine.motherBirth;
    record.dataX = commandLine.dataX;
    appendRecord(journalFileName(commandLine.journal), record);
    return line;
}
