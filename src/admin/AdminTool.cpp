/*
 * Parses the admin tool's command line in two passes and dispatches it to one of eight commands.
 * split takes the global --home and help flags up to the first word without a dash, which names
 * the command. run looks that name up, installs the interrupt handler and hands the remaining
 * words to runCommand. runCommand parses them again with a QCommandLineParser that holds the
 * command's options plus --home and --help. Help text is built from each command's name, synopsis,
 * arguments and options. Every usage fault goes to standard error through usageError and ends with
 * exit code 2.
 */
#include "AdminTool.h"

#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminInterrupt.h"
#include "AdminOutput.h"
#include "maintenance/ChangesSinceBackup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

const QString toolName = QStringLiteral("hanvara-admin");
const QCommandLineOption
    homeOption(QStringLiteral("home"),
               QStringLiteral("프로그램 폴더 대신 쓸 폴더 (Hanvara.ini, aliases.ini, Data)"),
               QStringLiteral("폴더"));
const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("이 도움말을 봅니다"));

QList<AdminCommand> commands()
{
    return {AdminCommands::backup(), AdminCommands::restore(),      AdminCommands::move(),
            AdminCommands::check(),  AdminCommands::importLegacy(), AdminCommands::exportAnalysis(),
            AdminCommands::lunar(),  AdminCommands::outbox()};
}

// Pads to a column of a terminal, where a Hangul syllable takes two places.
QString padded(const QString& text, int width)
{
    // Each code unit at or above U+1100 counts as two columns and every other one as one. "고객 합계"
    // has four syllables and a blank, so it takes 9 columns, and padding it to 22 adds 13 spaces.
    // qMax keeps text wider than the column from getting negative padding.
    int shown = 0;
    for (const QChar c : text)
        shown += c.unicode() >= 0x1100 ? 2 : 1;
    return text + QString(qMax(0, width - shown), QLatin1Char(' '));
}

QString usageLine(const AdminCommand& command)
{
    return QStringLiteral("사용법: %1 [--home 폴더] %2 %3").arg(toolName, command.name, command.synopsis);
}

// "-h", "--help": an option's name as it is typed.
QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString optionLine(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << dashed(name);
    QString left = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        left += QLatin1Char(' ') + option.valueName();
    // The names and value name are padded to 22 columns so the descriptions line up; "--keep N"
    // takes 8 columns and gets 14 spaces.
    return QStringLiteral("  %1  %2").arg(padded(left, 22), option.description());
}

QString exitCodeLines()
{
    return QStringLiteral("종료 코드:\n"
                          "  0    다 했습니다\n"
                          "  1    거절했거나 맞지 않는 것을 찾았습니다\n"
                          "  2    사용법이 틀렸습니다\n"
                          "  3    자료가 손상되었거나 카운터의 프로그램이 자료를 쓰고 있습니다\n"
                          "  130  Ctrl+C로 멈췄습니다 (자료는 그대로입니다)");
}

QString commandHelp(const AdminCommand& command)
{
    QStringList lines{usageLine(command), QString(), command.description};
    if (!command.arguments.isEmpty()) {
        lines << QString() << QStringLiteral("인자:");
        for (const AdminCommand::Argument& argument : command.arguments)
            lines << QStringLiteral("  %1  %2").arg(padded(argument.name, 22), argument.description);
    }
    lines << QString() << QStringLiteral("옵션:");
    for (const QCommandLineOption& option : command.options)
        lines << optionLine(option);
    // --home and --help are listed under every command, because runCommand adds both to each
    // command's parser.
    lines << optionLine(homeOption) << optionLine(helpOption) << QString() << exitCodeLines();
    return lines.join(QLatin1Char('\n'));
}

QString toolHelp()
{
    QStringList lines{QStringLiteral("사용법: %1 [--home 폴더] 명령 [인자] [옵션]").arg(toolName), QString(),
                      QStringLiteral("미용실 관리 프로그램의 자료를 명령줄에서 관리합니다."), QString(),
                      QStringLiteral("명령:")};
    for (const AdminCommand& command : commands())
        lines << QStringLiteral("  %1  %2").arg(command.name.leftJustified(14), command.summary);
    lines << QString() << QStringLiteral("옵션:") << optionLine(homeOption) << optionLine(helpOption)
          << QString() << QStringLiteral("명령마다 도움말: %1 명령 --help").arg(toolName) << QString()
          << exitCodeLines();
    return lines.join(QLatin1Char('\n'));
}

int usageError(AdminOutput& out, const QString& problem, const QString& usage, const QString& helpCommand)
{
    // The hint names the command when one is known, as in "hanvara-admin backup --help". With an
    // empty helpCommand it reads "hanvara-admin --help".
    out.message(problem + QLatin1Char('\n') + usage
                + QStringLiteral("\n자세한 설명: %1 %2--help")
                      .arg(toolName, helpCommand.isEmpty() ? QString() : helpCommand + QLatin1Char(' ')));
    return AdminExit::usage;
}

// What QCommandLineParser found wrong, in Korean (its own text as the detail).
QString parseProblem(const QCommandLineParser& parser)
{
    // Unknown options are named with their dashes restored; any other parse error keeps the
    // parser's own text in parentheses.
    if (!parser.unknownOptionNames().isEmpty()) {
        QStringList names;
        for (const QString& name : parser.unknownOptionNames())
            names << dashed(name);
        return QStringLiteral("알 수 없는 옵션입니다: ") + names.join(QStringLiteral(", "));
    }
    return QStringLiteral("옵션이 잘못되었습니다 (%1)").arg(parser.errorText());
}

// The global options before the command; the command's name and what
// follows it.
struct Split
{
    QString home;
    bool help = false;
    QString command;
    QStringList rest;
    QString problem;
};

Split split(const QStringList& arguments)
{
    Split s;
    // The loop starts at 1 to skip the program's path. A bare "--home" as the last word records a
    // problem, and the loop ends there anyway. An unknown dashed word stops the loop at once. The
    // first word without a dash is the command, and everything after it, options included, is left
    // in rest for the command's own parser.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--home") && i + 1 == arguments.size())
            s.problem = QStringLiteral("--home 다음에 폴더를 주세요.");
        else if (a == QLatin1String("--home"))
            s.home = arguments.at(++i);
        else if (a.startsWith(QLatin1String("--home=")))
            s.home = a.mid(7);
        else if (a == QLatin1String("-h") || a == QLatin1String("--help"))
            s.help = true;
        else if (a.startsWith(QLatin1Char('-'))) {
            s.problem = QStringLiteral("알 수 없는 옵션입니다: ") + a;
            return s;
        } else {
            s.command = a;
            s.rest = arguments.mid(i + 1);
            return s;
        }
    }
    return s;
}

QString programFolder(const QString& home)
{
    // Without --home, the tool works on the folder that holds its own executable.
    if (home.isEmpty())
        return QCoreApplication::applicationDirPath();
    return QDir(home).absolutePath();
}

int runCommand(const AdminCommand& command, const Split& s, AdminOutput& out)
{
    QCommandLineParser parser;
    // ParseAsLongOptions makes "-keep 3" mean "--keep 3" instead of a bundle of one-letter flags.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(command.options);
    parser.addOption(homeOption);
    parser.addOption(helpOption);
    // The parser treats the first item of its list as the program name, so the tool and command
    // name fill that slot and the rest is parsed as options and arguments.
    if (!parser.parse(QStringList{toolName + QLatin1Char(' ') + command.name} + s.rest))
        return usageError(out, parseProblem(parser), usageLine(command), command.name);
    // A --help given before the command, kept in s.help, works the same as one given after it.
    if (parser.isSet(helpOption) || s.help) {
        out.result(commandHelp(command));
        return AdminExit::done;
    }
    // The number of positional arguments must match exactly. For export with none, given is 0, and
    // the message names the first missing argument, 분석. When there are too many, the first surplus
    // word is named.
    const qsizetype given = parser.positionalArguments().size();
    if (given != command.arguments.size()) {
        const QString problem = given < command.arguments.size()
            ? QStringLiteral("인자가 모자랍니다: ") + command.arguments.at(given).name
            : QStringLiteral("인자가 너무 많습니다: ")
                + parser.positionalArguments().at(command.arguments.size());
        return usageError(out, problem, usageLine(command), command.name);
    }
    // A --home given after the command takes precedence over one given before it.
    const QString home = parser.isSet(homeOption) ? parser.value(homeOption) : s.home;
    // A mistyped folder is not taken for a new installation, except by the
    // command that makes one.
    if (!home.isEmpty() && !QDir(home).exists() && !(command.createsHome && QDir().mkpath(home)))
        return usageError(out, QStringLiteral("--home 폴더가 없습니다: ") + home, usageLine(command),
                          command.name);
    AdminContext context{programFolder(home), parser, out};
    // What the tool writes counts for the program's automatic backup too.
    QObject watching;
    // watching lives on the stack only until command.run returns, so the watch covers exactly this
    // command's own writes.
    ChangesSinceBackup::watch(&watching, context.programFolder);
    return command.run(context);
}

} // namespace

namespace AdminTool {

int run(const QStringList& arguments)
{
    AdminOutput out;
    const Split s = split(arguments);
    const QString toolUsage = QStringLiteral("사용법: %1 [--home 폴더] 명령 [인자] [옵션]").arg(toolName);
    if (!s.problem.isEmpty())
        return usageError(out, s.problem, toolUsage, {});
    if (s.command.isEmpty()) {
        if (s.help) {
            out.result(toolHelp());
            return AdminExit::done;
        }
        return usageError(out, QStringLiteral("명령을 주세요."), toolUsage, {});
    }
    for (const AdminCommand& command : commands()) {
        if (command.name == s.command) {
            // The interrupt handler is installed only when a known command will run, so help and
            // usage errors finish without it.
            AdminInterrupt::install();
            return runCommand(command, s, out);
        }
    }
    // The name is compared exactly with each command's name, so any other spelling ends here with
    // exit code 2.
    return usageError(out, QStringLiteral("알 수 없는 명령입니다: ") + s.command, toolUsage, {});
}

} // namespace AdminTool
