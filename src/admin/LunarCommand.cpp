/*
 * Provides the "lunar" command, which turns a solar date into a lunar one, or a lunar date into a
 * solar one with --to-solar. runLunar chooses the direction from the options and accepts --leap
 * only together with --to-solar. toLunar parses the date with QDate and prints the lunar fields
 * zero-padded, adding a suffix for a leap month. toSolar checks the text's shape, refuses a leap
 * month the official table says the year lacks, and prints what LunarToSolar returns.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminOutput.h"
#include "customers/LunarCalendar.h"
#include "customers/LunarTable.h"

#include <QCommandLineParser>
#include <QDate>
#include <QRegularExpression>

namespace {

const QCommandLineOption toSolarOption(QStringLiteral("to-solar"),
                                       QStringLiteral("음력 날짜를 양력으로 바꿉니다"));
const QCommandLineOption leapOption(QStringLiteral("leap"),
                                    QStringLiteral("그 달의 윤달 (--to-solar 와 함께)"));

const QString dayFormat = QStringLiteral("yyyy-MM-dd");

int toLunar(const QString& text, AdminOutput& out)
{
    const QDate date = QDate::fromString(text, dayFormat);
    if (!date.isValid()) {
        out.message(QStringLiteral("양력 날짜를 YYYY-MM-DD 형식으로 주세요: ") + text);
        return AdminExit::usage;
    }
    const LunarDate lunar = SolarToLunar(date);
    // Each field is zero-padded, e.g. lunar year 2024, month 1, day 5 gives "2024-01-05".
    const QString day = QStringLiteral("%1-%2-%3")
                            .arg(lunar.year, 4, 10, QLatin1Char('0'))
                            .arg(lunar.month, 2, 10, QLatin1Char('0'))
                            .arg(lunar.day, 2, 10, QLatin1Char('0'));
    out.result(lunar.leap ? day + QStringLiteral(" 윤달") : day);
    return AdminExit::done;
}

int toSolar(const QString& text, bool leap, AdminOutput& out)
{
    // Only the shape is checked: "2024-13-40" passes here and is left to the table lookup below.
    if (!QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(text).hasMatch()) {
        out.message(QStringLiteral("음력 날짜를 YYYY-MM-DD 형식으로 주세요: ") + text);
        return AdminExit::usage;
    }
    // The birthday rule reads a missing leap month as the regular one; a
    // conversion asked for a leap month that year has not is refused instead.
    const int year = text.left(4).toInt();
    const int month = text.mid(5, 2).toInt();
    // Years outside the table's range skip the leap-month check and go straight to LunarToSolar.
    const bool inTable = year >= LunarTable::firstDay().year() && year <= LunarTable::lastDay().year();
    // E.g. with --leap for month 2 in a year whose leapMonth is 4, the conversion is refused
    // rather than read as the regular month.
    if (leap && inTable && LunarTable::leapMonth(year) != month) {
        out.message(QStringLiteral("음력 %1년에는 윤%2월이 없습니다.").arg(year).arg(month));
        return AdminExit::refused;
    }
    const QString solar = LunarToSolar(text, LunarMethod::OfficialTable, leap);
    // Both an empty text and ZeroDateText mean no matching date was found.
    if (solar.isEmpty() || solar == QLatin1String(ZeroDateText)) {
        out.message(QStringLiteral("그런 음력 날짜를 찾을 수 없습니다: ") + text);
        return AdminExit::refused;
    }
    out.result(solar);
    return AdminExit::done;
}

int runLunar(AdminContext& context)
{
    const QString date = context.arguments.positionalArguments().value(0);
    if (context.arguments.isSet(toSolarOption))
        return toSolar(date, context.arguments.isSet(leapOption), context.out);
    // --leap alone is a usage error, not silently ignored.
    if (context.arguments.isSet(leapOption)) {
        context.out.message(QStringLiteral("--leap 은 --to-solar 와 함께 줍니다."));
        return AdminExit::usage;
    }
    return toLunar(date, context.out);
}

} // namespace

AdminCommand AdminCommands::lunar()
{
    return {QStringLiteral("lunar"),
            QStringLiteral("날짜 | lunar --to-solar 날짜 [--leap]"),
            QStringLiteral("양력과 음력 날짜를 바꿉니다"),
            QStringLiteral("양력 날짜(YYYY-MM-DD)의 음력 날짜를 냅니다; 윤달이면 뒤에 \"윤달\".\n"
                           "--to-solar: 음력 날짜의 양력 날짜를 냅니다."),
            {{QStringLiteral("날짜"), QStringLiteral("바꿀 날짜 (YYYY-MM-DD)")}},
            {toSolarOption, leapOption},
            runLunar};
}
