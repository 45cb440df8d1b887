/*
 * Builds the SQL of each analysis kind, and of its mailing list, as an AnalysisSql. An AnalysisSql
 * holds aliased tables, where terms with ? placeholders, the values bound to them, the result
 * columns with captions, grouping, order, and the key column the result model pages by. base()
 * lays down each kind's tables, joins and fixed terms. analysis() then adds the user's conditions
 * and sort for the kinds that list rows, and mailingList() narrows the same rows to customers that
 * allow mailings. Table and column names come from TableCatalogue, quoted through SqlDialect, and
 * every builder keeps the placeholders in the order of `bound`.
 */
#include "AnalysisQueries.h"

#include "data/DailyTotals.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "salon/PayKinds.h"

#include <QHash>

namespace {

const QString treatment = QStringLiteral("시술");
const QString mailingAllowed = QStringLiteral("허용");

// The catalogue's table name, quoted, then the alias, e.g. the quoted Inout name followed by " I".
QString table(const char* name, const char* alias)
{
    return SqlDialect::quoted(TableCatalogue::get(QLatin1String(name)).name) + QLatin1Char(' ')
        + QLatin1String(alias);
}

const FieldDef& fieldOf(const char* tableName, const char* fieldName)
{
    const FieldDef* field = TableCatalogue::get(QLatin1String(tableName)).field(QLatin1String(fieldName));
    // A name the catalogue does not have stops debug builds here.
    Q_ASSERT(field);
    return *field;
}

// A column of a catalogue table, as alias."Field".
QString ref(const char* alias, const char* tableName, const char* fieldName)
{
    return QLatin1String(alias) + QLatin1Char('.') + SqlDialect::quoted(fieldOf(tableName, fieldName).name);
}

// The result name is the catalogue's spelling of the field, so the name passed in may differ in
// case.
AnalysisColumn column(const char* alias, const char* tableName, const char* fieldName)
{
    const FieldDef& field = fieldOf(tableName, fieldName);
    return {field.name, ref(alias, tableName, fieldName), field.type, {}, false};
}

// A column with no catalogue field: its result name and the SQL it is computed from.
AnalysisColumn computed(const char* name, const QString& expression, FieldType type)
{
    return {QLatin1String(name), expression, type, {}, false};
}

// Columns of one alias in the order given.
QList<AnalysisColumn> columnsOf(const char* alias, const char* tableName,
                                std::initializer_list<const char*> fields)
{
    QList<AnalysisColumn> list;
    for (const char* f : fields)
        list << column(alias, tableName, f);
    return list;
}

// Wraps a word in single quotes unchanged; only fixed words such as pay kinds and sources are
// passed to it.
QString literal(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The period on a date field: (f >= ?) AND (f <= ?).
QStringList periodTerms(const QString& dateField)
{
    return {QStringLiteral("(%1 >= ?)").arg(dateField), QStringLiteral("(%1 <= ?)").arg(dateField)};
}

using Captions = QList<std::pair<const char*, const char*>>;

// Catalogue field name to caption for customer rows; fields missing here get no caption.
const Captions& customerCaptions()
{
    static const Captions captions{
        {"Gono", "고객번호"},      {"Name", "성명"},        {"gLevel", "등급"},     {"Birthday", "생일"},
        {"yBirthDay", "금년생일"}, {"bEm", "양음(생)"},     {"Marryday", "기념일"}, {"yMarryDay", "금년기념"},
        {"mEm", "양음(기)"},       {"Zipcode", "자택우편"}, {"Addr1", "주소1"},     {"Addr2", "주소2"},
        {"Incount", "방문"},       {"IssueCnt", "발급"},    {"Tel", "자택전화"},    {"Tel2", "직장전화"},
        {"Hp", "이동전화"},        {"Amount", "매출합계"},  {"Point", "적립금액"},  {"Registryday", "등록일"},
        {"Lastvisit", "최종방문"}, {"Damdang", "디자이너"}, {"Email", "이메일"},    {"Cnt1", "컷트"},
        {"Cnt2", "염색"},          {"Cnt3", "크리닉"},      {"Cnt4", "코팅"},       {"Cnt5", "드라이"},
        {"Cnt6", "붙임머리"},      {"Cnt7", "퍼머"},        {"Cnt8", "기타"},       {"Cnt9", "올림머리"},
        {"Cnt10", "메이컵"},       {"Dmyn", "발송"},        {"bYun", "윤달(생)"},   {"mYun", "윤달(기)"}};
    return captions;
}

const Captions& visitCaptions()
{
    static const Captions captions{
        {"Gono", "고객번호"},     {"Name", "성명"},          {"Gjong", "구분"},       {"Gdate", "거래일"},
        {"Gweek", "요일"},        {"Gtime", "시간"},         {"hairstyle", "시술명"}, {"pay", "금액"},
        {"PayGubun", "입금구분"}, {"CardSa", "카드사"},      {"Point", "적립금액"},   {"Damdang", "담당자"},
        {"bigo", "비고"},         {"HairGubun", "시술구분"}, {"Zipcode", "우편번호"}, {"Addr1", "주소1"},
        {"Addr2", "주소2"},       {"Hp", "이동전화"},        {"Email", "이메일"},     {"Tel", "전화번호"},
        {"Dmyn", "발송"}};
    return captions;
}

const Captions& salesCaptions()
{
    static const Captions captions{{"Gono", "고객번호"},    {"Name", "성명"},         {"Gdate", "판매일"},
                                   {"Gweek", "요일"},       {"Gtime", "시간"},        {"Sangpum", "상품명"},
                                   {"Outpay", "금액"},      {"PayGubun", "입금구분"}, {"CardSa", "카드사"},
                                   {"Inpay", "입금액"},     {"UsePoint", "포인트"},   {"Damdang", "담당자"},
                                   {"Zipcode", "우편번호"}, {"Addr1", "주소1"},       {"Addr2", "주소2"},
                                   {"Hp", "이동전화"},      {"Email", "이메일"},      {"Dmyn", "발송"}};
    return captions;
}

const Captions& purchaseCaptions()
{
    static const Captions captions{{"code", "코드"},  {"sangho", "상호"},    {"Gdate", "거래일"},
                                   {"Gubun", "구분"}, {"Sangpum", "상품명"}, {"danga", "단가"},
                                   {"qty", "수량"},   {"sumpay", "합계"}};
    return captions;
}

const Captions& takingsCaptions()
{
    static const Captions captions{{"cCashOutPay", "현금시술"},   {"cCreditOutPay", "카드시술"},
                                   {"cEtcOutPay", "기타시술"},    {"SCashOutPay", "현금판매"},
                                   {"SCreditOutPay", "카드판매"}, {"SEtcOutPay", "기타판매"},
                                   {"Cash", "현금합계"},          {"Credit", "카드합계"},
                                   {"Etc", "기타합계"},           {"TotalPay", "합계금액"}};
    return captions;
}

// Names match without regard to case, so a column named GDate takes the caption listed for Gdate.
// A column with no entry keeps an empty caption and is shown under its name.
void applyCaptions(QList<AnalysisColumn>& columns, const Captions& captions)
{
    for (AnalysisColumn& c : columns)
        for (const auto& [name, caption] : captions)
            if (c.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                c.caption = QString::fromUtf8(caption);
}

// The rows of a period of one table (by its date field), each joined to its
// row of a second table, keyed by the first table's counter.
struct Joined
{
    const char* table;
    const char* alias;
    const char* date;
    const char* link;
    const char* counter;
    const char* otherTable;
    const char* otherAlias;
    const char* otherLink;
};

// The two period values are bound first. The join term has no placeholder, so any term added later
// binds after them, in the order of `where`.
void joinOverPeriod(AnalysisSql& sql, const Joined& j, const QVariantList& period)
{
    sql.tables = table(j.table, j.alias) + QLatin1String(", ") + table(j.otherTable, j.otherAlias);
    sql.where = periodTerms(ref(j.alias, j.table, j.date));
    sql.bound = period;
    sql.where << QStringLiteral("(%1 = %2)")
                     .arg(ref(j.alias, j.table, j.link), ref(j.otherAlias, j.otherTable, j.otherLink));
    // The first table's counter is the key the model pages by and the last sort term, which makes
    // the order total.
    sql.key = ref(j.alias, j.table, j.counter);
    // By day, then as stored: the first screen of a period comes straight
    // from the date index.
    sql.orderBy = ref(j.alias, j.table, j.date);
}

// The visit kinds (1 and 4) list the same visit fields; the customer fields
// follow in a slightly different order.
QList<AnalysisColumn> visitColumns(bool designerOrder)
{
    // Tel2 has no entry in visitCaptions, so it is shown under its name.
    QList<AnalysisColumn> list
        = columnsOf("I", "Inout",
                    {"Gono", "Name", "Gjong", "GDate", "GWeek", "GTime", "HairGubun", "HairStyle", "Pay",
                     "paygubun", "CardSa", "Point", "Damdang", "bigo"});
    // The designer list puts the address before the mobile number; the visit list puts the mobile
    // number first.
    list << (designerOrder ? columnsOf("G", "GoMast",
                                       {"Zipcode", "Addr1", "Addr2", "Hp", "Email", "Tel", "Tel2", "Dmyn"})
                           : columnsOf("G", "GoMast",
                                       {"Hp", "Zipcode", "Addr1", "Addr2", "Email", "Tel", "Tel2", "Dmyn"}));
    applyCaptions(list, visitCaptions());
    return list;
}

// Where the takings kinds read their amounts: the visit and sale rows, or
// the totals kept by day (DayTotal, alias D), whose rows of one kind of
// total stand for the rows of one day, month and item.
struct TakingsFrom
{
    QString table; // with its alias
    QString day;
    QString month;
    QString payKind;
    QString amount;
    QStringList terms; // the fixed terms besides the period
};

// Only rows of the given Source with a positive Cnt are read.
TakingsFrom keptTotals(const QString& source)
{
    return {table("DayTotal", "D"),
            ref("D", "DayTotal", "GDate"),
            ref("D", "DayTotal", "GMonth"),
            ref("D", "DayTotal", "Item"),
            ref("D", "DayTotal", "Amount"),
            {QStringLiteral("(%1 = %2)").arg(ref("D", "DayTotal", "Source"), literal(source)),
             QStringLiteral("(%1 > 0)").arg(ref("D", "DayTotal", "Cnt"))}};
}

// Only visits whose Gjong is the treatment word count as treatment takings.
TakingsFrom visitRows()
{
    return {table("Inout", "I"),
            ref("I", "Inout", "GDate"),
            ref("I", "Inout", "GMonth"),
            ref("I", "Inout", "paygubun"),
            ref("I", "Inout", "Pay"),
            {QStringLiteral("(%1 = %2)").arg(ref("I", "Inout", "Gjong"), literal(treatment))}};
}

TakingsFrom saleRows()
{
    return {table("Sales", "S"),           ref("S", "Sales", "Gdate"), ref("S", "Sales", "GMonth"),
            ref("S", "Sales", "Paygubun"), ref("S", "Sales", "InPay"), {}};
}

// Treatment and sales amounts by day (or month) and payment kind, in one
// pass over both sources. Rows without a day are left out.
AnalysisSql takings(bool monthly, const QString& start, const QString& end, TakingsSource source)
{
    // Both sources give the same shape (day, month, pay kind, amount, fixed terms), so the SQL
    // below is written once for either.
    const bool kept = source == TakingsSource::KeptTotals;
    const TakingsFrom visitsFrom = kept ? keptTotals(DailyTotals::treatmentsByPayKind) : visitRows();
    const TakingsFrom salesFrom = kept ? keptTotals(DailyTotals::salesByPayKind) : saleRows();
    auto amount = [](const TakingsFrom& from, const QString& kind) {
        return QStringLiteral("CASE WHEN %1 = %2 THEN COALESCE(%3, 0) ELSE 0 END")
            .arg(from.payKind, literal(kind), from.amount);
    };
    const QStringList kinds{PayKinds::cash, PayKinds::card, PayKinds::other};
    // Only the three pay kinds are read; rows of any other pay kind are dropped by the IN term.
    const QString kindList = literal(kinds.at(0)) + QLatin1Char(',') + literal(kinds.at(1)) + QLatin1Char(',')
        + literal(kinds.at(2));

    // Only the first SELECT names its columns (k, cc to se); UNION ALL takes the names from it, so
    // the sale parts need no aliases.
    QStringList visitParts{(monthly ? visitsFrom.month : visitsFrom.day) + QLatin1String(" AS k")};
    QStringList saleParts{monthly ? salesFrom.month : salesFrom.day};
    const QStringList names{QStringLiteral("cc"), QStringLiteral("ck"), QStringLiteral("ce"),
                            QStringLiteral("sc"), QStringLiteral("sk"), QStringLiteral("se")};
    // Visit rows fill cc, ck and ce with the amount of their own pay kind and put 0 under the sale
    // names; sale rows do the reverse below. A cash visit of 10000 thus gives cc = 10000, ck = 0,
    // ce = 0 and sc = sk = se = 0.
    for (int i = 0; i < 3; ++i) {
        visitParts << amount(visitsFrom, kinds.at(i)) + QLatin1String(" AS ") + names.at(i);
        saleParts << QStringLiteral("0");
    }
    for (int i = 0; i < 3; ++i) {
        visitParts << QStringLiteral("0") + QLatin1String(" AS ") + names.at(3 + i);
        saleParts << amount(salesFrom, kinds.at(i));
    }
    // The period always falls on the day field, even when grouping is by month, so a month at
    // either end of the period is only partly added up.
    auto select = [&kindList](const QStringList& parts, const TakingsFrom& from) {
        const QStringList terms = periodTerms(from.day)
            << from.terms << QStringLiteral("(%1 IN (%2))").arg(from.payKind, kindList);
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(parts.join(QLatin1String(", ")), from.table, terms.join(QLatin1String(" AND ")));
    };
    AnalysisSql sql;
    sql.tables = QStringLiteral("(%1 UNION ALL %2) T")
                     .arg(select(visitParts, visitsFrom), select(saleParts, salesFrom));
    // Each SELECT has its own two period placeholders, the visit SELECT first, so the period is
    // bound twice.
    sql.bound = {start, end, start, end};
    // Rows with an empty day or month are left out.
    sql.where = {QStringLiteral("(T.k <> '')")};
    sql.groupBy = QStringLiteral("T.k");
    sql.orderBy = QStringLiteral("T.k");
    // sum({"cc", "sc"}) gives "SUM(T.cc) + SUM(T.sc)".
    auto sum = [](const QStringList& parts) {
        QStringList sums;
        for (const QString& p : parts)
            sums << QStringLiteral("SUM(T.%1)").arg(p);
        return sums.join(QLatin1String(" + "));
    };
    sql.columns << computed("Gdate", QStringLiteral("T.k"), FieldType::Text);
    const char* amountNames[]
        = {"cCashOutPay", "cCreditOutPay", "cEtcOutPay", "sCashOutPay", "sCreditOutPay", "sEtcOutPay"};
    for (int i = 0; i < 6; ++i)
        sql.columns << computed(amountNames[i], sum({names.at(i)}), FieldType::Float);
    // A cash visit of 10000 and a card sale of 5000 on one day give Cash 10000, Credit 5000 and
    // TotalPay 15000.
    sql.columns << computed("Cash", sum({"cc", "sc"}), FieldType::Float)
                << computed("Credit", sum({"ck", "sk"}), FieldType::Float)
                << computed("Etc", sum({"ce", "se"}), FieldType::Float)
                << computed("TotalPay", sum(names), FieldType::Float);
    // The sale names are spelt sCashOutPay and so on while the caption list has SCashOutPay; the
    // match ignores case, so they still take their captions.
    applyCaptions(sql.columns, takingsCaptions());
    // takingsCaptions has no Gdate entry, so the date column is captioned here, as year-month or
    // as year-month-day.
    sql.columns[0].caption = monthly ? QStringLiteral("연월") : QStringLiteral("연월일");
    return sql;
}

// The count and amount of each treatment over the period.
AnalysisSql treatmentTotals(const QVariantList& period, TakingsSource source)
{
    AnalysisSql sql;
    // Kept totals already count each treatment per row, so Cnt and Amount are summed by Item. The
    // row path counts the treatment visits and sums Pay by HairStyle.
    if (source == TakingsSource::KeptTotals) {
        const QString item = ref("D", "DayTotal", "Item");
        sql.columns << computed("HairStyle", item, FieldType::Text)
                    << computed("Su", QStringLiteral("SUM(%1)").arg(ref("D", "DayTotal", "Cnt")),
                                FieldType::Integer)
                    << computed("TotalPay", QStringLiteral("SUM(%1)").arg(ref("D", "DayTotal", "Amount")),
                                FieldType::Float);
        sql.tables = table("DayTotal", "D");
        sql.where = periodTerms(ref("D", "DayTotal", "GDate"))
            << keptTotals(DailyTotals::treatmentsByName).terms;
        sql.groupBy = item;
    } else {
        sql.columns << column("I", "Inout", "HairStyle")
                    << computed("Su", QStringLiteral("COUNT(*)"), FieldType::Integer)
                    << computed("TotalPay", QStringLiteral("SUM(%1)").arg(ref("I", "Inout", "Pay")),
                                FieldType::Float);
        sql.tables = table("Inout", "I");
        sql.where = periodTerms(ref("I", "Inout", "GDate")) << visitRows().terms;
        sql.groupBy = ref("I", "Inout", "HairStyle");
    }
    // The captions are set after the branch because the two paths build differently named columns.
    sql.columns[0].caption = QStringLiteral("시술명");
    sql.columns[1].caption = QStringLiteral("시술횟수");
    sql.columns[2].caption = QStringLiteral("합계금액");
    sql.bound = period;
    // Treatments are listed in name order.
    sql.orderBy = sql.groupBy;
    return sql;
}

// The tables, joins and fixed terms of a kind, without conditions or order.
AnalysisSql base(const AnalysisRequest& request, TakingsSource source = TakingsSource::KeptTotals)
{
    // The period is bound only by the kinds that use it; the Customers kind ignores it.
    AnalysisSql sql;
    const QVariantList period{request.start, request.end};
    switch (request.kind) {
    case AnalysisKind::Customers: {
        // Every GoMast field, in catalogue order, becomes a column; those without a caption stay
        // in the result hidden.
        for (const FieldDef& f : TableCatalogue::get(QStringLiteral("GoMast")).fields)
            sql.columns << column("G", "GoMast", f.name.toLatin1().constData());
        applyCaptions(sql.columns, customerCaptions());
        for (AnalysisColumn& c : sql.columns)
            c.hidden = c.caption.isEmpty();
        sql.tables = table("GoMast", "G");
        // With no period and no fixed term, the customer table is read whole, ordered by its No
        // field unless a sort is given.
        sql.key = ref("G", "GoMast", "No");
        break;
    }
    case AnalysisKind::Visits:
    case AnalysisKind::DesignerVisits: {
        const bool designer = request.kind == AnalysisKind::DesignerVisits;
        sql.columns = visitColumns(designer);
        // Visits are joined to their customer by Gono and keyed by the visit's No.
        joinOverPeriod(sql, {"Inout", "I", "GDate", "Gono", "No", "GoMast", "G", "Gono"}, period);
        if (designer) {
            // The designer's placeholder follows the two period ones, so it is bound third.
            sql.where << QStringLiteral("(%1 = ?)").arg(ref("I", "Inout", "Damdang"));
            sql.bound << request.designer;
        }
        break;
    }
    case AnalysisKind::Sales: {
        sql.columns = columnsOf("S", "Sales",
                                {"Gono", "Name", "Gdate", "Gweek", "GTime", "Sangpum", "OutPay", "InPay",
                                 "UsePoint", "Paygubun", "CardSa", "Damdang"});
        sql.columns << columnsOf("G", "GoMast",
                                 {"Zipcode", "Addr1", "Addr2", "Hp", "Email", "Tel", "Tel2", "Dmyn"});
        applyCaptions(sql.columns, salesCaptions());
        joinOverPeriod(sql, {"Sales", "S", "Gdate", "Gono", "No", "GoMast", "G", "Gono"}, period);
        break;
    }
    case AnalysisKind::Purchases: {
        sql.columns = columnsOf("I", "Import", {"Code"});
        sql.columns << columnsOf("C", "Company", {"Sangho"});
        sql.columns << columnsOf("I", "Import", {"GDate", "Gubun", "Sangpum", "Danga", "Qty", "Sumpay"});
        applyCaptions(sql.columns, purchaseCaptions());
        // A purchase is joined to its company by Code and keyed by the purchase's Num.
        joinOverPeriod(sql, {"Import", "I", "GDate", "Code", "Num", "Company", "C", "Code"}, period);
        break;
    }
    case AnalysisKind::CustomerVisitTotals: {
        // The visits are added up per customer number first and the names
        // joined to the totals: one name lookup per customer, not per visit.
        // "|| ''" keeps the engine from walking the visits in the order of
        // the customer-number index, which reads them at random.
        const QString number = ref("I", "Inout", "Gono") + QLatin1String(" || ''");
        const QStringList terms = periodTerms(ref("I", "Inout", "GDate"))
            << QStringLiteral("(%1 = %2)").arg(ref("I", "Inout", "Gjong"), literal(treatment));
        // All three placeholders of this kind sit inside the derived table, whose two period
        // values are the only ones bound.
        sql.tables = QStringLiteral("(SELECT %1 AS k, SUM(%2) AS total FROM %3 WHERE %4 GROUP BY %1) T, %5")
                         .arg(number, ref("I", "Inout", "Pay"), table("Inout", "I"),
                              terms.join(QLatin1String(" AND ")), table("GoMast", "G"));
        sql.bound = period;
        sql.where << QStringLiteral("(T.k = %1)").arg(ref("G", "GoMast", "Gono"));
        sql.columns << computed("Gono", QStringLiteral("T.k"), FieldType::Text)
                    << column("G", "GoMast", "Name")
                    << computed("total", QStringLiteral("T.total"), FieldType::Float);
        sql.columns[0].caption = QStringLiteral("고객번호");
        sql.columns[1].caption = QStringLiteral("고객성명");
        sql.columns[2].caption = QStringLiteral("시술금액");
        sql.orderBy = QStringLiteral("T.k");
        break;
    }
    case AnalysisKind::DailyTakings:
    case AnalysisKind::MonthlyTakings:
        // The takings kinds and treatment totals build their SQL whole; Customers' fall-through is
        // never reached for them.
        return takings(request.kind == AnalysisKind::MonthlyTakings, request.start, request.end, source);
    case AnalysisKind::TreatmentTotals:
        return treatmentTotals(period, source);
    }
    return sql;
}

// Each condition adds a term on its column's expression rather than its result name, so it works
// in WHERE, and binds low then high after every earlier value. A field the kind does not have,
// such as one kept from another kind, fails with a message naming the caption.
Status addConditions(AnalysisSql& sql, const ConditionList& conditions)
{
    for (const AnalysisCondition& c : conditions.items()) {
        const int index = sql.columnOf(c.field);
        if (index < 0)
            return Status::failure(QStringLiteral("[%1] 조건을 이 분석에 쓸 수 없습니다.").arg(c.name));
        const QString& expression = sql.columns.at(index).expression;
        sql.where << QStringLiteral("(%1 >= ?) AND (%1 <= ?)").arg(expression);
        sql.bound << c.low << c.high;
    }
    return Status::success();
}

} // namespace

// Built from an empty request, since only the column list is used, not the period or conditions.
QList<AnalysisColumn> AnalysisQueries::columns(AnalysisKind kind)
{
    AnalysisRequest request;
    request.kind = kind;
    return base(request).columns;
}

Result<AnalysisSql> AnalysisQueries::analysis(const AnalysisRequest& request, TakingsSource source)
{
    AnalysisSql sql = base(request, source);
    // The totals kinds return here, so any conditions or sort in the request are ignored without
    // an error.
    if (!AnalysisKinds::listsRows(request.kind))
        return sql;
    const Status conditions = addConditions(sql, request.conditions);
    if (!conditions)
        return Result<AnalysisSql>::failure(conditions.error());
    // The chosen sort replaces the kind's own order; the key always follows as the last term.
    // Sorting visits by Name descending gives the Name expression DESC and then the visit counter.
    QStringList order;
    if (!request.sortField.isEmpty()) {
        const int index = sql.columnOf(request.sortField);
        if (index < 0)
            return Result<AnalysisSql>::failure(
                QStringLiteral("[%1] 필드로 정렬할 수 없습니다.").arg(request.sortField));
        order << sql.columns.at(index).expression + QLatin1String(request.descending ? " DESC" : " ASC");
    } else if (!sql.orderBy.isEmpty()) {
        order << sql.orderBy;
    }
    order << sql.key;
    sql.orderBy = order.join(QLatin1String(", "));
    return sql;
}

Result<AnalysisSql> AnalysisQueries::mailingList(const AnalysisRequest& request, const QString& orderField)
{
    // Only kinds 0, 1, 2 and 4 have customers to list; the rest fail with a message.
    if (!AnalysisKinds::hasMailingList(request.kind))
        return Result<AnalysisSql>::failure(QStringLiteral("이 분석에는 고객 명단이 없습니다."));
    AnalysisSql sql = base(request);
    // Conditions are added before the columns are replaced, because they are looked up among the
    // kind's own columns.
    const Status conditions = addConditions(sql, request.conditions);
    if (!conditions)
        return Result<AnalysisSql>::failure(conditions.error());
    // Every kind that passes the check above joins GoMast as G, so this term always has its table.
    sql.where << QStringLiteral("(%1 = %2)").arg(ref("G", "GoMast", "Dmyn"), literal(mailingAllowed));
    const int gono = sql.columnOf(QStringLiteral("Gono"));
    QList<AnalysisColumn> listed{sql.columns.at(gono)};
    listed << columnsOf(
        "G", "GoMast",
        {"Name", "Tel", "Hp", "Email", "Zipcode", "Addr1", "Addr2", "yBirthday", "yMarryday", "Dmyn"});
    sql.columns = listed;
    // A customer with many visits or sales would appear once per row, so DISTINCT lists each
    // customer once; the Customers kind has one row per customer already.
    sql.distinct = request.kind != AnalysisKind::Customers;
    const QString byNumber = sql.columns.at(0).expression;
    // Zipcode, in any case, orders by postcode and then by number; any other value orders by
    // number.
    sql.orderBy = orderField.compare(QLatin1String("Zipcode"), Qt::CaseInsensitive) == 0
        ? ref("G", "GoMast", "Zipcode") + QLatin1String(", ") + byNumber
        : byNumber;
    // Without a key, the model reads the whole list in one query instead of paging by key.
    sql.key.clear();
    return sql;
}
