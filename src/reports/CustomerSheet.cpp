/*
 * Builds and prints one customer's sheet. load() reads the customer row by its counter, then the
 * visits by the customer number Gono, newest first, then each visit's colour formulas, and keeps
 * everything as ready-made text. render() lays this out on letter paper: a title line, five rows
 * of caption and value pairs, the grid of category counters, and then the visit list, whose
 * heading is repeated on every new page. The formula lists run parallel to the visit lines, one
 * list per visit, so a visit's index finds its formulas.
 */
#include "CustomerSheet.h"

#include "AnalysisResultModel.h"
#include "common/Clock.h"
#include "data/DisplayText.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "output/ReportCanvas.h"
#include "salon/HairFormulas.h"

#include <QSqlQuery>

namespace {

// Layout sizes in the canvas's units: record and heading rows, visit list lines, the caption
// cell's width, and the room kept free at the page bottom.
constexpr double rowHeight = 6.5;
constexpr double lineHeight = 5.5;
constexpr double captionWidth = 16;
constexpr double footHeight = 8;

const ReportFont titleFont{ReportFont::fromPixels(21, true).points, true, true};
const ReportFont captionFont{9, true, false};
const ReportFont valueFont{9, false, false};

// The visit list's columns: caption and share of the width.
const QList<std::pair<QString, double>>& visitColumns()
{
    // The shares add up to 100, so each is a percentage of the canvas width.
    static const QList<std::pair<QString, double>> columns{
        {QStringLiteral("시술일"), 13},   {QStringLiteral("구분"), 8},  {QStringLiteral("방문명"), 12},
        {QStringLiteral("시술품목"), 20}, {QStringLiteral("금액"), 12}, {QStringLiteral("디자이너"), 12},
        {QStringLiteral("비고"), 23}};
    return columns;
}

// The counters under the category captions, in the printed order.
const QList<std::pair<QString, QString>>& categories()
{
    // The second item is the customer field that holds the count; the printed order differs from
    // the field numbering.
    static const QList<std::pair<QString, QString>> list{{QStringLiteral("컷트"), QStringLiteral("cnt1")},
                                                         {QStringLiteral("드라이"), QStringLiteral("cnt5")},
                                                         {QStringLiteral("퍼머"), QStringLiteral("cnt7")},
                                                         {QStringLiteral("염색"), QStringLiteral("cnt2")},
                                                         {QStringLiteral("코팅"), QStringLiteral("cnt4")},
                                                         {QStringLiteral("붙임머리"), QStringLiteral("cnt6")},
                                                         {QStringLiteral("클리닉"), QStringLiteral("cnt3")},
                                                         {QStringLiteral("올림머리"), QStringLiteral("cnt9")},
                                                         {QStringLiteral("메이컵"), QStringLiteral("cnt10")},
                                                         {QStringLiteral("기타"), QStringLiteral("cnt8")}};
    return list;
}

QString money(const QVariant& value)
{
    return FormatNumber(value.toDouble(), DisplayFormat::Money);
}

constexpr double valuePadding = 2.5;

// The widths of a row's pairs: each as wide as its value needs, the room
// left shared evenly; when the values need more than the row, in proportion.
QList<double> pairWidths(const ReportCanvas& canvas, const QList<std::pair<QString, QString>>& pairs)
{
    QList<double> widths;
    double needed = 0;
    for (const auto& pair : pairs) {
        // Each pair needs room for its caption cell, its value text and the gaps around that text.
        widths << captionWidth + valuePadding + 1 + canvas.textWidth(pair.second, valueFont);
        needed += widths.last();
    }
    const double room = canvas.width() - needed;
    for (double& width : widths)
        width = room >= 0 ? width + room / pairs.size() : width * canvas.width() / needed;
    return widths;
}

// A row of caption and value pairs.
void pairsRow(ReportCanvas& canvas, double top, const QList<std::pair<QString, QString>>& pairs)
{
    const QList<double> widths = pairWidths(canvas, pairs);
    double left = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        const double width = widths.at(i);
        // Only the caption cell is shaded, while the frame goes around the whole pair.
        canvas.fill(QRectF(left, top, captionWidth, rowHeight), QColor(235, 235, 235));
        canvas.frame(QRectF(left, top, width, rowHeight), 0.1);
        canvas.text(QRectF(left, top, captionWidth, rowHeight), pairs.at(i).first, captionFont,
                    Qt::AlignCenter);
        canvas.elidedText(
            QRectF(left + captionWidth + 1.5, top, width - captionWidth - valuePadding, rowHeight),
            pairs.at(i).second, valueFont);
        left += width;
    }
}

QList<double> visitWidths(double total)
{
    // Example: with the shares summing to 100 and a total of 190, the date column gets 24.7 and
    // the note column 43.7.
    double shares = 0;
    for (const auto& column : visitColumns())
        shares += column.second;
    QList<double> widths;
    for (const auto& column : visitColumns())
        widths << total * column.second / shares;
    return widths;
}

} // namespace

Result<CustomerSheet> CustomerSheet::load(QSqlDatabase db, qint64 customerNo)
{
    RowStore store(db);
    // The customer is looked up by the counter No, while the visits below are matched on the
    // customer's Gono.
    const Result<QVariantMap> customer
        = store.fetchOne(TableCatalogue::get(QStringLiteral("GoMast")), QStringLiteral("No"), customerNo);
    if (!customer)
        return Result<CustomerSheet>::failure(customer.error());
    // An empty record means no customer has this counter, and that is a failure rather than an
    // empty sheet.
    if (customer->isEmpty())
        return Result<CustomerSheet>::failure(QStringLiteral("인쇄할 고객을 찾을 수 없습니다."));
    CustomerSheet sheet;
    sheet.m_customer = *customer;
    sheet.m_printed = Clock::now();

    const TableDef& inout = TableCatalogue::get(QStringLiteral("Inout"));
    QStringList fields;
    // Field names come from the catalogue, so the statement uses the table's own spelling.
    for (const char* f : {"GDate", "Gjong", "Name", "HairStyle", "Pay", "Damdang", "bigo"})
        fields << SqlDialect::quoted(inout.field(QLatin1String(f))->name);
    auto q = [&inout](const char* f) { return SqlDialect::quoted(inout.field(QLatin1String(f))->name); };
    QSqlQuery query(db);
    // %5 is the visit's No. It is selected after the seven fields and used to break ties under the
    // date, so visits on the same day keep a fixed order.
    const Status read
        = AnalysisResultModel::exec(query,
                                    QStringLiteral("SELECT %1, %5 FROM %2 WHERE %3 = ? ORDER BY %4 DESC, %5")
                                        .arg(fields.join(QLatin1String(", ")), SqlDialect::quoted(inout.name),
                                             q("Gono"), q("GDate"), q("No")),
                                    {customer->value(QStringLiteral("Gono")).toString()});
    if (!read)
        return Result<CustomerSheet>::failure(read.error());
    QList<qint64> visitNumbers;
    while (query.next()) {
        QStringList line;
        for (int i = 0; i < fields.size(); ++i)
            line << (i == 4 ? money(query.value(i)) : query.value(i).toString());
        sheet.m_visits.append(line);
        // The visit's No sits just after the seven fields and links the visit to its formulas.
        visitNumbers << query.value(fields.size()).toLongLong();
    }
    const Status formulas
        = sheet.loadFormulas(db, customer->value(QStringLiteral("Gono")).toString(), visitNumbers);
    if (!formulas)
        return Result<CustomerSheet>::failure(formulas.error());
    return sheet;
}

Status CustomerSheet::loadFormulas(QSqlDatabase db, const QString& gono, const QList<qint64>& visitNumbers)
{
    const Result<QList<FormulaVisit>> history = HairFormulas(db).historyOf(gono);
    if (!history)
        return history.status();
    QHash<qint64, QStringList> byVisit;
    // Each formula line becomes one summary string under its visit number, and one visit can have
    // several.
    for (const FormulaVisit& visit : *history) {
        for (const FormulaLine& line : visit.lines)
            byVisit[visit.visitNo] << FormulaEntry::summaryOf(line);
    }
    for (qint64 no : visitNumbers)
        m_formulas << byVisit.value(no);
    return Status::success();
}

double CustomerSheet::drawTitle(ReportCanvas& canvas) const
{
    const double height = canvas.lineHeight(titleFont) + 2;
    // The title and the print time share one rectangle: the title sits at the left, centred
    // vertically, and the time at the right, along the bottom.
    canvas.text(QRectF(0, 0, canvas.width(), height), QStringLiteral("고객정보 및 시술내역 "), titleFont,
                Qt::AlignLeft | Qt::AlignVCenter);
    canvas.text(QRectF(0, 0, canvas.width(), height), m_printed.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                valueFont, Qt::AlignRight | Qt::AlignBottom);
    return height + 4;
}

double CustomerSheet::drawRecord(ReportCanvas& canvas, double top) const
{
    // Keys are matched without regard to case, so "yBirthday" also finds "YBirthday". A missing
    // field gives an invalid QVariant, so text() returns an empty string.
    auto field = [this](const char* name) {
        for (auto it = m_customer.cbegin(); it != m_customer.cend(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    auto text = [&field](const char* name) { return field(name).toString(); };
    pairsRow(canvas, top,
             {{QStringLiteral("고객번호"), text("Gono")},
              {QStringLiteral("성명"), text("Name")},
              {QStringLiteral("휴대폰"), text("Hp")},
              {QStringLiteral("담당자"), text("Damdang")},
              {QStringLiteral("금년생일"), text("yBirthday")}});
    top += rowHeight;
    pairsRow(canvas, top,
             {{QStringLiteral("전화 1"), text("Tel")},
              {QStringLiteral("전화 2"), text("Tel2")},
              {QStringLiteral("금년기념"), text("yMarryday")}});
    top += rowHeight;
    pairsRow(canvas, top,
             {{QStringLiteral("자택주소"), text("Addr1") + QStringLiteral("  ") + text("Addr2")}});
    top += rowHeight;
    pairsRow(canvas, top,
             {{QStringLiteral("이메일"), text("Email")},
              {QStringLiteral("등록일"), text("RegistryDay")},
              {QStringLiteral("최종방문"), text("LastVisit")}});
    top += rowHeight;
    pairsRow(canvas, top,
             {{QStringLiteral("매출액"), money(field("Amount"))},
              {QStringLiteral("적립액"), money(field("Point"))},
              {QStringLiteral("방문"), money(field("Incount"))},
              {QStringLiteral("발급"), money(field("IssueCnt"))}});
    top += rowHeight + 2;
    // The ten categories share the width equally, each as a caption cell above a counter cell.
    const double cell = canvas.width() / categories().size();
    for (int i = 0; i < categories().size(); ++i) {
        const QRectF head(i * cell, top, cell, rowHeight);
        canvas.fill(head, QColor(235, 235, 235));
        canvas.frame(head, 0.1);
        canvas.text(head, categories().at(i).first, captionFont, Qt::AlignCenter);
        const QRectF count(i * cell, top + rowHeight, cell, rowHeight);
        canvas.frame(count, 0.1);
        // The counts go through money(), the same number formatting used for the amounts.
        canvas.text(count, money(field(categories().at(i).second.toLatin1().constData())), valueFont,
                    Qt::AlignCenter);
    }
    // The record ends below the two grid rows, plus a gap of 3.
    return top + 2 * rowHeight + 3;
}

double CustomerSheet::drawVisitHeads(ReportCanvas& canvas, double top) const
{
    const QList<double> widths = visitWidths(canvas.width());
    canvas.fill(QRectF(0, top, canvas.width(), rowHeight), QColor(235, 235, 235));
    double x = 0;
    for (int c = 0; c < widths.size(); ++c) {
        canvas.text(QRectF(x, top, widths.at(c), rowHeight), visitColumns().at(c).first, captionFont,
                    Qt::AlignCenter);
        x += widths.at(c);
    }
    // The rules above and below the heading are heavier than the 0.05 rule drawn after each visit.
    canvas.line({0, top}, {canvas.width(), top}, 0.3);
    canvas.line({0, top + rowHeight}, {canvas.width(), top + rowHeight}, 0.3);
    return top + rowHeight;
}

Result<int> CustomerSheet::render(QPagedPaintDevice& device) const
{
    ReportCanvas canvas(device);
    const Status started = canvas.begin(QMarginsF(10, 10, 10, 10), QPageSize::Letter);
    if (!started)
        return Result<int>::failure(started.error());
    // These are the same widths drawVisitHeads uses, so the cells line up under the headings.
    const QList<double> widths = visitWidths(canvas.width());
    const double bottom = canvas.height() - footHeight;
    // The title, record and first heading appear only on the first page; every later page starts
    // with the heading at top 0.
    double top = drawRecord(canvas, drawTitle(canvas));
    top = drawVisitHeads(canvas, top);
    for (int v = 0; v < m_visits.size(); ++v) {
        const QStringList& line = m_visits.at(v);
        // The room check runs before every visit line and every formula line, so a visit's
        // formulas can continue on the next page.
        if (top + lineHeight > bottom) {
            if (!canvas.newPage()) {
                // When a page break fails, the pages drawn so far are closed off and the report
                // fails without a page count.
                canvas.end();
                return Result<int>::failure(QStringLiteral("다음 쪽을 인쇄하지 못했습니다."));
            }
            top = drawVisitHeads(canvas, 0);
        }
        double x = 0;
        for (int c = 0; c < widths.size(); ++c) {
            // The amount column, index 4, is right-aligned, and each cell is inset by 1 on both
            // sides.
            const Qt::Alignment alignment = (c == 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            canvas.elidedText(QRectF(x + 1, top, widths.at(c) - 2, lineHeight), line.value(c), valueFont,
                              alignment);
            x += widths.at(c);
        }
        top += lineHeight;
        // The visit's colour formula, a line each under the visit.
        for (const QString& formula : m_formulas.value(v)) {
            if (top + lineHeight > bottom) {
                if (!canvas.newPage()) {
                    canvas.end();
                    return Result<int>::failure(QStringLiteral("다음 쪽을 인쇄하지 못했습니다."));
                }
                top = drawVisitHeads(canvas, 0);
            }
            // Formula lines are indented by the date column's width and run to the right edge,
            // less 1.
            canvas.elidedText(QRectF(widths.at(0), top, canvas.width() - widths.at(0) - 1, lineHeight),
                              QStringLiteral("처방: ") + formula, valueFont,
                              Qt::AlignLeft | Qt::AlignVCenter);
            top += lineHeight;
        }
        // A thin rule closes each visit together with its formulas.
        canvas.line({0, top}, {canvas.width(), top}, 0.05);
    }
    // The page number is taken before end() and returned as the page count on success.
    const int pages = canvas.pageNumber();
    if (!canvas.end())
        return Result<int>::failure(QStringLiteral("인쇄를 마치지 못했습니다."));
    return pages;
}
