/*
 * Lays out and prints a report table. render measures each column from its caption and detail
 * cells, begins A4 pages, landscape only for a table too wide for portrait when the document asks
 * for it, and scales the drawing down or stretches widths to fill the printable width. It then
 * draws the heading with its approval box, the column captions and each line, starting a new page
 * with the captions again whenever a row would reach the foot band, and writes a page number at
 * the foot of every page.
 */
#include "ReportDocument.h"

#include "ReportCanvas.h"

#include <algorithm>

namespace {

const ReportFont titleFont{16, true, false};
const ReportFont headingFont{9, false, false};
const ReportFont captionFont{9, true, false};
const ReportFont cellFont{9, false, false};
const ReportFont footFont{8, false, false};

// Sizes are millimetres in the canvas's drawing units, so under a scale they shrink with the
// drawing.
constexpr double rowHeight = 6;
constexpr double captionHeight = 7;
constexpr double footHeight = 8;
constexpr double cellPadding = 1.2;
constexpr double approvalCellWidth = 18;
constexpr double approvalCaptionHeight = 5;
constexpr double approvalSignHeight = 14;
constexpr double approvalSideWidth = 6;
constexpr double approvalGap = 4;
constexpr double smallestScale = 0.5;
const QMarginsF pageMargins(10, 10, 10, 10);

double sum(const QList<double>& widths)
{
    double total = 0;
    for (double w : widths)
        total += w;
    return total;
}

} // namespace

void ReportDocument::setApprovalBox(const QStringList& cells, const QString& sideLabel)
{
    m_approvalCells = cells;
    m_approvalSideLabel = sideLabel;
}

int ReportDocument::detailCount() const
{
    // Group headers and other non-detail lines are not counted.
    return int(std::count_if(m_lines.begin(), m_lines.end(),
                             [](const Line& l) { return l.kind == LineKind::Detail; }));
}

// A column with its own width keeps it; any other takes the widest of its bold caption and its
// detail cells only, plus padding on both sides and 0.5 mm: a widest text of 20 mm gives 22.9 mm.
QList<double> ReportDocument::naturalWidths(const ReportCanvas& canvas) const
{
    QList<double> widths;
    for (int c = 0; c < m_columns.size(); ++c) {
        const ReportColumn& column = m_columns.at(c);
        if (column.widthMm > 0) {
            widths << column.widthMm;
            continue;
        }
        double widest = canvas.textWidth(column.caption, captionFont);
        for (const Line& line : m_lines)
            if (line.kind == LineKind::Detail && c < line.cells.size())
                widest = qMax(widest, canvas.textWidth(line.cells.at(c), cellFont));
        widths << widest + 2 * cellPadding + 0.5;
    }
    return widths;
}

Result<QList<double>> ReportDocument::beginPages(ReportCanvas& canvas) const
{
    QList<double> widths = naturalWidths(canvas);
    const double total = sum(widths);
    // Wide only under fit-to-width and when the natural total exceeds the 190 mm portrait width;
    // such a table turns landscape only when m_wide is Landscape, otherwise it stays portrait and
    // is scaled.
    const bool wide = m_fitToWidth
        && total > ReportCanvas::printableWidth(pageMargins, QPageSize::A4, QPageLayout::Portrait);
    const Status started = canvas.begin(pageMargins, QPageSize::A4,
                                        wide && m_wide == WideReport::Landscape ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
    if (!started)
        return Result<QList<double>>::failure(started.error());
    // Without fit-to-width the natural widths are used as measured; a total of zero, as with no
    // columns, also returns here before the division below.
    if (!m_fitToWidth || total <= 0)
        return widths;
    // Drawn smaller rather than cut, as far as it stays readable.
    if (total > canvas.width())
        canvas.setScale(qMax(smallestScale, canvas.width() / total));
    for (double& w : widths)
        w *= canvas.width() / total;
    return widths;
}

double ReportDocument::drawHeading(ReportCanvas& canvas) const
{
    double top = 0;
    // The approval box is drawn at the top right first; the columns start below whichever ends
    // lower, the box or the heading text, plus 2 mm.
    const double boxBottom = drawApprovalBox(canvas, 0);
    // The title and the heading lines keep to the left of the approval box.
    const double width
        = m_approvalCells.isEmpty() ? canvas.width() : canvas.width() - approvalWidth() - approvalGap;
    const double titleHeight = canvas.lineHeight(titleFont) + 2;
    canvas.text(QRectF(0, top, width, titleHeight), m_title, titleFont, Qt::AlignHCenter | Qt::AlignVCenter);
    top += titleHeight + 1;
    const double lineHeight = canvas.lineHeight(headingFont) + 0.5;
    for (const QString& text : m_headingLines) {
        canvas.text(QRectF(0, top, width, lineHeight), text, headingFont);
        top += lineHeight;
    }
    return qMax(top, boxBottom) + 2;
}

double ReportDocument::approvalWidth() const
{
    // The side strip is only there with a label: three cells and a label make 6 + 3 × 18 = 60 mm.
    const double side = m_approvalSideLabel.isEmpty() ? 0 : approvalSideWidth;
    return side + approvalCellWidth * m_approvalCells.size();
}

double ReportDocument::drawApprovalBox(ReportCanvas& canvas, double top) const
{
    if (m_approvalCells.isEmpty())
        return top;
    const double side = m_approvalSideLabel.isEmpty() ? 0 : approvalSideWidth;
    const double width = approvalWidth();
    const double left = canvas.width() - width;
    const double height = approvalCaptionHeight + approvalSignHeight;
    canvas.frame(QRectF(left, top, width, height));
    if (side > 0) {
        const QString vertical
            = QStringList(m_approvalSideLabel.split(QString(), Qt::SkipEmptyParts)).join(QLatin1Char('\n'));
        canvas.text(QRectF(left, top, side, height), vertical, headingFont, Qt::AlignCenter);
        canvas.line({left + side, top}, {left + side, top + height});
    }
    // The rule under the captions spans the signing cells only, not the side strip.
    canvas.line({left + side, top + approvalCaptionHeight}, {left + width, top + approvalCaptionHeight});
    for (int i = 0; i < m_approvalCells.size(); ++i) {
        const double x = left + side + i * approvalCellWidth;
        // The first cell's left edge is the frame or the side divider, so dividers are drawn only
        // from the second cell.
        if (i > 0)
            canvas.line({x, top}, {x, top + height});
        canvas.text(QRectF(x, top, approvalCellWidth, approvalCaptionHeight), m_approvalCells.at(i),
                    headingFont, Qt::AlignCenter);
    }
    return top + height;
}

double ReportDocument::drawColumnHeadings(ReportCanvas& canvas, const QList<double>& widths, double top) const
{
    double x = 0;
    const double total = sum(widths);
    // The caption band is shaded grey across the full table width before its text is drawn over
    // it.
    canvas.fill(QRectF(0, top, total, captionHeight), QColor(235, 235, 235));
    for (int c = 0; c < m_columns.size(); ++c) {
        canvas.elidedText(QRectF(x + cellPadding, top, widths.at(c) - 2 * cellPadding, captionHeight),
                          m_columns.at(c).caption, captionFont, Qt::AlignCenter);
        x += widths.at(c);
    }
    canvas.line({0, top}, {total, top}, 0.3);
    canvas.line({0, top + captionHeight}, {total, top + captionHeight}, 0.3);
    return top + captionHeight;
}

void ReportDocument::drawLine(ReportCanvas& canvas, const QList<double>& widths, const Line& line,
                              double top) const
{
    const double total = sum(widths);
    // A group header puts its first cell across the whole table width in bold, with a thin rule
    // below.
    if (line.kind == LineKind::GroupHeader) {
        canvas.elidedText(QRectF(cellPadding, top, total - 2 * cellPadding, rowHeight), line.cells.value(0),
                          captionFont);
        canvas.line({0, top + rowHeight}, {total, top + rowHeight}, 0.1);
        return;
    }
    const bool detail = line.kind == LineKind::Detail;
    const ReportFont& font = detail ? cellFont : captionFont;
    double x = 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        const QString text = line.cells.value(c);
        double width = widths.at(c);
        // On non-detail lines a cell's text runs over the following empty cells: a total label in
        // column 0 with columns 1 and 2 empty gets all three widths and, being widened, is
        // left-aligned instead of taking its column's alignment.
        if (!detail)
            for (int next = c + 1; next < m_columns.size() && line.cells.value(next).isEmpty(); ++next)
                width += widths.at(next);
        if (!text.isEmpty()) {
            const Qt::Alignment alignment = m_columns.at(c).alignment | Qt::AlignVCenter;
            const QRectF cell(x + cellPadding, top, width - 2 * cellPadding, rowHeight);
            if (detail)
                canvas.elidedText(cell, text, font, alignment);
            else
                canvas.text(cell, text, font,
                            (width > widths.at(c) ? Qt::AlignLeft : m_columns.at(c).alignment)
                                | Qt::AlignVCenter);
        }
        x += widths.at(c);
    }
    // Detail rows get a hairline below; other lines a rule above, heavier for summaries.
    if (detail)
        canvas.line({0, top + rowHeight}, {total, top + rowHeight}, 0.05);
    else
        canvas.line({0, top}, {total, top}, line.kind == LineKind::Summary ? 0.3 : 0.15);
}

void ReportDocument::drawPageFoot(ReportCanvas& canvas) const
{
    // The number sits at the bottom of the 8 mm foot band reserved under the rows.
    canvas.text(QRectF(0, canvas.height() - footHeight + 2, canvas.width(), footHeight - 2),
                QStringLiteral("Page. %1").arg(canvas.pageNumber()), footFont,
                Qt::AlignHCenter | Qt::AlignBottom);
}

Result<int> ReportDocument::render(QPagedPaintDevice& device) const
{
    ReportCanvas canvas(device);
    const Result<QList<double>> columnWidths = beginPages(canvas);
    if (!columnWidths)
        return Result<int>::failure(columnWidths.error());
    const QList<double>& widths = *columnWidths;
    // On A4 portrait at scale 1 the printable height is 277 mm, so rows must end by 269 mm; at
    // scale 0.5 both double.
    const double bottom = canvas.height() - footHeight;

    double top = drawHeading(canvas);
    top = drawColumnHeadings(canvas, widths, top);
    for (const Line& line : m_lines) {
        // Checked before each line: a row that would enter the foot band moves to a new page, and
        // the finished page's foot is drawn first so it carries that page's number.
        if (top + rowHeight > bottom) {
            drawPageFoot(canvas);
            if (!canvas.newPage()) {
                // The painter is ended before returning, so the device is not left mid-document.
                canvas.end();
                return Result<int>::failure(QStringLiteral("다음 쪽을 인쇄하지 못했습니다."));
            }
            // The title, heading lines and approval box repeat only when m_headingOnEveryPage is
            // set; the captions repeat on every page.
            top = m_headingOnEveryPage ? drawHeading(canvas) : 0;
            top = drawColumnHeadings(canvas, widths, top);
        }
        drawLine(canvas, widths, line, top);
        top += rowHeight;
    }
    drawPageFoot(canvas);
    // Read before end(): the number of the last page drawn, which is the page count.
    const int pages = canvas.pageNumber();
    if (!canvas.end())
        return Result<int>::failure(QStringLiteral("인쇄를 마치지 못했습니다."));
    return pages;
}
