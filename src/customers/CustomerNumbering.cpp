/*
 * Free functions around the text customer number: padding a number to the configured width,
 * scanning every stored number for the next free one, cutting a lookup key out of delivered
 * digits, and building the values of a new customer row.
 */
#include "CustomerNumbering.h"

#include "common/DateText.h"

#include <QSqlQuery>

namespace CustomerNumbering {

QString formatNumber(qint64 number, int width)
{
    if (width < 1 || width > 18)
        return QString::number(number);
    // Example: 42 with width 5 gives "00042". A number with more digits than the width is not cut.
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

Result<QString> nextNumber(const QSqlDatabase& db, int width)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT \"Gono\" FROM \"GoMast\"")))
        return Result<QString>::failure(QStringLiteral("고객 번호를 읽을 수 없습니다."));
    qint64 largest = 0;
    while (query.next()) {
        bool ok = false;
        // Texts that are not whole numbers are skipped, so a number holding letters never stops
        // numbering.
        const qint64 number = query.value(0).toString().trimmed().toLongLong(&ok);
        if (ok && number > largest)
            largest = number;
    }
    return formatNumber(largest + 1, width);
}

QString lookupKey(const QString& delivered, int start, int length)
{
    QString text = delivered;
    if (text.size() < 5)
        text = formatNumber(text.toLongLong(), 5);
    if (length < 1)
        return {};
    // Example: "123" becomes "00123", and start 2 with length 3 then gives "012". A start below 1
    // counts as 1.
    return text.mid(qMax(start, 1) - 1, length);
}

QVariantMap newCustomerDefaults(const QString& gono, const QString& name, const QDate& today)
{
    QVariantMap row{
        {QStringLiteral("Gono"), gono},
        {QStringLiteral("Name"), name},
        {QStringLiteral("gLevel"), QStringLiteral("실버")},
        {QStringLiteral("Incount"), 1.0},
        {QStringLiteral("IssueCnt"), 0},
        {QStringLiteral("Amount"), 0.0},
        {QStringLiteral("Point"), 0.0},
        {QStringLiteral("RegistryDay"), FormatDay(today)},
        {QStringLiteral("LastVisit"), FormatDay(today)},
        {QStringLiteral("Dmyn"), QStringLiteral("허용")},
    };
    for (int i = 1; i <= 10; ++i)
        row.insert(QStringLiteral("cnt%1").arg(i), 0);
    return row;
}

} // namespace CustomerNumbering
