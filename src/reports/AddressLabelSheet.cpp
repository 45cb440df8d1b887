/*
 * Lays out address labels sixteen to an A4 sheet. The constructor turns the mailing list into
 * label texts, placed after a number of blank placeholders. render() walks every position, starts
 * a new page every sixteen, and draws the six text items of each non-blank label at fixed offsets
 * from its corner.
 */
#include "AddressLabelSheet.h"

#include "common/Cp949.h"
#include "output/ReportCanvas.h"

namespace {

// A text item of the label, placed from the label's top left corner.
struct LabelItem
{
    double left;
    double top;
    double width;
    double pixels;
    bool bold;
    Qt::Alignment alignment;
};

// Offsets and widths are millimetres from the label's corner; the fourth value is the font size in
// pixels.
constexpr LabelItem address1{10.03, 3.35, 80.04, 13, false, Qt::AlignLeft};
constexpr LabelItem address2{10.03, 9.88, 80.04, 13, false, Qt::AlignLeft};
constexpr LabelItem number{10.35, 17.21, 27.0, 11, false, Qt::AlignLeft};
constexpr LabelItem name{39.52, 17.02, 34.0, 13, true, Qt::AlignRight};
constexpr LabelItem courtesy{74.77, 17.21, 12.8, 13, false, Qt::AlignLeft};
constexpr LabelItem postalCode{51.98, 22.97, 35.59, 17, true, Qt::AlignRight};

void draw(ReportCanvas& canvas, const QPointF& corner, const LabelItem& item, const QString& text)
{
    // For example, label 9 has its corner at (106.5, 49.9), so its first address line is drawn at
    // canvas point (111.53, 37.25).
    const ReportFont font = ReportFont::fromPixels(item.pixels, item.bold);
    // Positions are on the page; the canvas draws inside the margins.
    const QRectF rect(corner.x() - AddressLabelSheet::marginLeft + item.left,
                      corner.y() - AddressLabelSheet::marginTop + item.top, item.width,
                      canvas.lineHeight(font));
    canvas.text(rect, text, font, item.alignment | Qt::AlignTop);
}

} // namespace

AddressLabelSheet::AddressLabelSheet(int blanks, const MailingList& customers)
{
    for (int i = 0; i < blanks; ++i)
        m_labels.append({QStringLiteral("N"), {}, {}, {}, {}});
    // Texts are cut by Cp949::truncated to 16, 40, 40, 20 and 7 for the number, both address
    // lines, the name and the postal code.
    for (const MailingEntry& c : customers)
        m_labels.append({Cp949::truncated(c.Gono, 16), Cp949::truncated(c.Addr1, 40),
                         Cp949::truncated(c.Addr2, 40), Cp949::truncated(c.Name, 20),
                         Cp949::truncated(c.Zipcode, 7)});
}

int AddressLabelSheet::pageCount() const
{
    // Rounds up, with one page even for no labels: 17 labels give (17 + 15) / 16 = 2.
    return qMax(1, int((m_labels.size() + labelsPerSheet - 1) / labelsPerSheet));
}

QPointF AddressLabelSheet::labelCorner(int position)
{
    const int onSheet = position % labelsPerSheet;
    // The left column fills first: position 9 is column 1, row 1, at (5 + 101.5, 16 + 33.9) =
    // (106.5, 49.9).
    return {marginLeft + (onSheet / labelsPerColumn) * columnWidth,
            marginTop + (onSheet % labelsPerColumn) * labelHeight};
}

Result<int> AddressLabelSheet::render(QPagedPaintDevice& device) const
{
    ReportCanvas canvas(device);
    const Status started = canvas.begin(QMarginsF(marginLeft, marginTop, 2, 8), QPageSize::A4);
    if (!started)
        return Result<int>::failure(started.error());
    for (int i = 0; i < m_labels.size(); ++i) {
        // Positions 16, 32 and so on start a new sheet; blank positions count toward this as well.
        if (i > 0 && i % labelsPerSheet == 0 && !canvas.newPage()) {
            canvas.end();
            return Result<int>::failure(QStringLiteral("다음 쪽을 인쇄하지 못했습니다."));
        }
        const AddressLabel& label = m_labels.at(i);
        if (label.blank())
            continue;
        const QPointF corner = labelCorner(i);
        draw(canvas, corner, address1, label.juso1);
        draw(canvas, corner, address2, label.juso2);
        draw(canvas, corner, number, label.cardno);
        draw(canvas, corner, name, label.gname);
        draw(canvas, corner, courtesy, QStringLiteral("님 귀하 "));
        draw(canvas, corner, postalCode, label.zipcode);
    }
    // Read before end(), while the canvas is still open.
    const int pages = canvas.pageNumber();
    if (!canvas.end())
        return Result<int>::failure(QStringLiteral("인쇄를 마치지 못했습니다."));
    return pages;
}
