#pragma once

#include "PagedReport.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class ReportCanvas;

// How a report whose columns are wider than a portrait page is printed:
// smaller on the portrait page, or on a landscape page (and smaller only
// when even that is too narrow). Its texts are never cut.
enum class WideReport
{
    SmallerOnPortrait,
    Landscape,
};

// One column of a tabular report.
struct ReportColumn
{
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    double widthMm = 0; // 0: as wide as its widest text (see fitToWidth)
};

// A printed list: a title, heading lines (printing date and time, the
// period), an optional approval box, column headings, then detail rows,
// group headers and footers and a summary in the order they were added,
// and "Page. N" at the foot of each page. Column headings start every page;
// the title block starts the first page, or every page when asked. Texts
// of footers and summaries are aligned under the columns: a text runs on
// over the cells to its right that are empty.
//
// The document holds only texts: money is formatted by the caller (see
// NumberMask) and group sums are added up by the caller.
class ReportDocument : public PagedReport
{
public:
    void setTitle(const QString& title) { m_title = title; }
    void setHeadingLines(const QStringList& lines) { m_headingLines = lines; }
    // The captions of the approval box's signature cells ("담당", "원장");
    // `sideLabel` is written down the box's left edge (for example "결재").
    void setApprovalBox(const QStringList& cells, const QString& sideLabel = {});
    void setHeadingOnEveryPage(bool every) { m_headingOnEveryPage = every; }
    void setColumns(const QList<ReportColumn>& columns) { m_columns = columns; }
    // Columns without a width get the width of their widest text, then all
    // are scaled to fill the page width; when they are wider than the page,
    // everything is drawn smaller or on a landscape page (see WideReport).
    void setFitToWidth(bool fit) { m_fitToWidth = fit; }
    void setWideReport(WideReport wide) { m_wide = wide; }

    void addDetail(const QStringList& cells) { m_lines.append({LineKind::Detail, cells}); }
    void addGroupHeader(const QString& text) { m_lines.append({LineKind::GroupHeader, {text}}); }
    void addGroupFooter(const QStringList& cells) { m_lines.append({LineKind::GroupFooter, cells}); }
    void addSummary(const QStringList& cells) { m_lines.append({LineKind::Summary, cells}); }

    QString title() const override { return m_title; }
    int detailCount() const;

    // Draws the report on the device (A4, 10 mm margins); the result is the
    // number of pages.
    Result<int> render(QPagedPaintDevice& device) const override;

private:
    enum class LineKind
    {
        Detail,
        GroupHeader,
        GroupFooter,
        Summary,
    };
    struct Line
    {
        LineKind kind;
        QStringList cells;
    };

    QList<double> naturalWidths(const ReportCanvas& canvas) const;
    // Sets the page up for the columns' natural widths; the widths to draw.
    Result<QList<double>> beginPages(ReportCanvas& canvas) const;
    double drawHeading(ReportCanvas& canvas) const;
    double drawApprovalBox(ReportCanvas& canvas, double top) const;
    double approvalWidth() const;
    double drawColumnHeadings(ReportCanvas& canvas, const QList<double>& widths, double top) const;
    void drawLine(ReportCanvas& canvas, const QList<double>& widths, const Line& line, double top) const;
    void drawPageFoot(ReportCanvas& canvas) const;

    QString m_title;
    QStringList m_headingLines;
    QStringList m_approvalCells;
    QString m_approvalSideLabel;
    bool m_headingOnEveryPage = false;
    bool m_fitToWidth = true;
    WideReport m_wide = WideReport::SmallerOnPortrait;
    QList<ReportColumn> m_columns;
    QList<Line> m_lines;
};
