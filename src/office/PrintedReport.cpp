/*
 * Starts every back-office report with its title and a heading line that stamps the printing
 * moment to the second.
 */
#include "PrintedReport.h"

ReportDocument PrintedReport::titled(const QString& title, const QDateTime& printedAt)
{
    ReportDocument document;
    document.setTitle(title);
    document.setHeadingLines(
        {QStringLiteral("출력일시 : ") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    return document;
}
