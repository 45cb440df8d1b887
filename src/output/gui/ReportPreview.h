#pragma once

#include "common/Result.h"
#include "output/ReportDocument.h"

#include <QStringList>
#include <functional>

class QPrinter;
class QTableView;
class QWidget;
class PagedReport;

// "출력": a report in the print preview, from which the user prints it or,
// with "PDF로 저장", saves it as a PDF file, by keys as well (PreviewKeys).
// Failures of the printer or the file are shown as messages.
class ReportPreview
{
public:
    static void show(QWidget* parent, const PagedReport& document);
    // The grid as shown (visible columns in their order), titled, with the
    // heading lines under the title, fitted to the page width.
    static void showGrid(QWidget* parent, const QTableView& grid, const QString& title,
                         const QStringList& headingLines = {},
                         WideReport wide = WideReport::SmallerOnPortrait);
    // Pages that draw themselves only on a printer, as pictures (a web
    // page): `paint` draws them on the preview's printer, the one chosen
    // for printing or a PDF printer, at 300 dots an inch.
    static void showPages(QWidget* parent, const QString& title,
                          const std::function<Status(QPrinter&)>& paint);
    // Asks for a file name and writes the report there as a PDF.
    static bool savePdf(QWidget* parent, const PagedReport& document);

    // Tests see the document here instead of a preview window; empty: the preview.
    static void setPresenterForTesting(std::function<void(const ReportDocument&)> presenter);
    // The same for every kind of report (labels, sheets), tried first.
    static void setPagedPresenterForTesting(std::function<void(const PagedReport&)> presenter);
};
