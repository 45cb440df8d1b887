/*
 * Implements the check command. StoreCheck::run checks the file's integrity, looks for duplicate
 * customer numbers, and compares each customer's stored totals with the totals of their rows. The
 * report is written as text lines or as one JSON object. With --repair, and only when the file is
 * sound and some disagreeing customer has a number of their own, the store is archived first and
 * the totals are then recomputed. The check then runs again, and that second report, under "after"
 * in JSON, decides the exit code.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminInterrupt.h"
#include "AdminOutput.h"
#include "AdminStore.h"
#include "common/Clock.h"
#include "maintenance/DataArchive.h"
#include "maintenance/StoreCheck.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QCommandLineOption
    repairOption(QStringLiteral("repair"),
                 QStringLiteral("맞지 않는 고객 합계를 내역으로 다시 계산합니다 (먼저 백업)"));
const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("결과를 JSON으로 냅니다"));

QString amount(double value)
{
    // No decimals, rounded: 12345.6 prints as 12346.
    return QString::number(value, 'f', 0);
}

QStringList reportLines(const StoreCheckReport& report)
{
    QStringList lines;
    lines << (report.integrityProblems.isEmpty() ? QStringLiteral("데이터 파일: 정상")
                                                 : QStringLiteral("데이터 파일: 손상"));
    for (const QString& problem : report.integrityProblems)
        lines << QStringLiteral("  ") + problem;
    // A damaged file shows only its integrity problems; the number and totals lines are left out.
    if (!report.integrityProblems.isEmpty())
        return lines;
    lines << (report.duplicateNumbers.isEmpty()
                  ? QStringLiteral("고객번호: 겹치는 번호 없음")
                  : QStringLiteral("고객번호: 겹치는 번호 %1개").arg(report.duplicateNumbers.size()));
    for (const QString& number : report.duplicateNumbers)
        lines << QStringLiteral("  ") + number;
    // For example, "고객 120명 중 3명이 내역과 다름" is followed by those three customers, each with its
    // stored value and its rows' value side by side.
    lines << QStringLiteral("고객 합계: 고객 %1명 중 %2명이 내역과 다름")
                 .arg(report.customers)
                 .arg(report.totals.size());
    for (const TotalsDisagreement& c : report.totals)
        lines << QStringLiteral("  %1 %2  매출합계 %3 (내역 %4)  적립금액 %5 (내역 %6)")
                     .arg(c.number, c.name, amount(c.storedAmount), amount(c.rowsAmount),
                          amount(c.storedPoint), amount(c.rowsPoint));
    return lines;
}

QJsonObject reportJson(const StoreCheckReport& report)
{
    QJsonArray totals;
    for (const TotalsDisagreement& c : report.totals)
        totals.append(QJsonObject{{"number", c.number},
                                  {"name", c.name},
                                  {"storedAmount", c.storedAmount},
                                  {"rowsAmount", c.rowsAmount},
                                  {"storedPoint", c.storedPoint},
                                  {"rowsPoint", c.rowsPoint}});
    return QJsonObject{{"integrity", QJsonArray::fromStringList(report.integrityProblems)},
                       {"duplicateNumbers", QJsonArray::fromStringList(report.duplicateNumbers)},
                       {"customers", report.customers},
                       {"totals", totals},
                       {"ok", report.allAgree()}};
}

// Customers whose number another customer shares are left to the renumbering:
// their rows cannot be told apart.
QList<TotalsDisagreement> repairable(const StoreCheckReport& report)
{
    QList<TotalsDisagreement> customers;
    // A customer whose number appears in duplicateNumbers is skipped, whatever their totals.
    for (const TotalsDisagreement& c : report.totals) {
        if (!report.duplicateNumbers.contains(c.number))
            customers << c;
    }
    return customers;
}

// Backs the store up, then recomputes the totals; the result is the number of
// customers changed and the backup's path.
Result<std::pair<int, QString>> repair(AdminStore& store, const StoreCheckReport& report, AdminOutput& out)
{
    using Repaired = Result<std::pair<int, QString>>;
    // The archive comes first. If it fails or is stopped, repairTotals never runs and the totals
    // stay as they were.
    Result<DataArchiveRequest> request = DataArchive::requestFromSetup(
        store.database(), store.programFolder(), store.dataFolder(), Clock::now());
    if (!request)
        return Repaired::failure(request.error());
    DataArchiveRequest r = *request;
    r.stop = AdminInterrupt::stopRequest();
    const Result<DataArchiveResult> backup
        = DataArchive::MakeDataArchive(r, out.progressBar(QStringLiteral("백업")));
    out.endProgress();
    if (!backup)
        return Repaired::failure(backup.error());
    // Only repairable customers are passed in, and the same stop request lets Ctrl+C end the
    // recomputation.
    const Result<int> changed
        = StoreCheck::repairTotals(store.database(), repairable(report), AdminInterrupt::stopRequest());
    if (!changed)
        return Repaired::failure(changed.error());
    return std::make_pair(*changed, backup->archivePath);
}

int exitCodeOf(const StoreCheckReport& report)
{
    // Integrity problems come first: a damaged file exits with 3 whatever the totals show.
    if (!report.integrityProblems.isEmpty())
        return AdminExit::damaged;
    // Duplicate numbers and disagreeing totals both count against allAgree here and give exit code
    // 1.
    return report.allAgree() ? AdminExit::done : AdminExit::refused;
}

int runCheck(AdminContext& context)
{
    AdminOutput& out = context.out;
    AdminStore store(context.programFolder);
    if (!store.resolve() || !store.open()) {
        out.message(store.failure().message);
        return store.failure().exitCode;
    }
    Result<StoreCheckReport> report = StoreCheck::run(store.database());
    if (!report) {
        out.message(report.error());
        return AdminExit::damaged;
    }
    const bool json = context.arguments.isSet(jsonOption);
    // The JSON document is built even for text output, since a repair adds backup, repaired and
    // after to it; it is printed only at the end.
    QJsonObject document = reportJson(*report);
    if (!json)
        out.result(reportLines(*report).join(QLatin1Char('\n')));
    // When nothing is repairable, --repair does nothing and the disagreements still give exit code
    // 1.
    if (context.arguments.isSet(repairOption) && report->integrityProblems.isEmpty()
        && !repairable(*report).isEmpty()) {
        const Result<std::pair<int, QString>> repaired = repair(store, *report, out);
        if (!repaired) {
            out.message(repaired.error());
            // Ctrl+C during the backup or the repair exits with 130, and any other failure with 1.
            return AdminInterrupt::requested() ? AdminExit::interrupted : AdminExit::refused;
        }
        document.insert("backup", repaired->second);
        document.insert("repaired", repaired->first);
        if (!json)
            out.result(
                QStringLiteral("고친 고객: %1명 (먼저 백업: %2)").arg(repaired->first).arg(repaired->second));
        // The exit code comes from this second report. Customers skipped because they share a
        // number keep it at 1.
        report = StoreCheck::run(store.database());
        if (!report) {
            out.message(report.error());
            return AdminExit::damaged;
        }
        document.insert("after", reportJson(*report));
    }
    if (json)
        out.result(QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)).trimmed());
    return exitCodeOf(*report);
}

} // namespace

AdminCommand AdminCommands::check()
{
    return {QStringLiteral("check"),
            QStringLiteral("[--repair] [--json]"),
            QStringLiteral("자료를 검사합니다 (파일, 고객번호, 고객 합계)"),
            QStringLiteral("데이터 파일의 무결성, 겹치는 고객번호, 그리고 모든 고객의 매출합계와 적립금액을\n"
                           "시술·판매 내역과 맞춰 봅니다. 다른 것을 모두 표준 출력에 적습니다.\n"
                           "모두 맞을 때에만 종료 코드 0, 다른 것이 있으면 1, 파일이 손상되었으면 3.\n"
                           "--repair: 먼저 백업한 뒤, 다른 고객의 합계를 내역으로 다시 계산합니다\n"
                           "(한 번에, 모두 또는 하나도). 번호가 겹치는 고객은 번호를 바꾼 뒤에 고칩니다."),
            {},
            {repairOption, jsonOption},
            runCheck};
}
