/*
 * Turns an ExportSource into a printable ReportDocument fitted to the page width: one column per
 * source column with its caption, its alignment and a width of 0, which the document replaces by
 * the widest text it measures, then one detail line of shown text per row.
 */
#include "GridReport.h"

#include "ExportSource.h"

ReportDocument GridReport::build(const ExportSource& source, const QString& title,
                                 const QStringList& headingLines, WideReport wide)
{
    ReportDocument document;
    document.setTitle(title);
    document.setHeadingLines(headingLines);
    QList<ReportColumn> columns;
    for (int c = 0; c < source.columnCount(); ++c)
        columns.append({source.caption(c), source.alignedRight(c) ? Qt::AlignRight : Qt::AlignLeft, 0});
    document.setColumns(columns);
    document.setFitToWidth(true);
    document.setWideReport(wide);
    for (int row = 0; row < source.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < source.columnCount(); ++c)
            cells << source.text(row, c);
        document.addDetail(cells);
    }
    return document;
}
