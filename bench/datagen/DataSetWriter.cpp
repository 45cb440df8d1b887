/*
 * Writes the generated customers, family members, visits and sales into their tables. Each write
 * method first resolves every column it needs by name through columnsOf, failing before any row is
 * stored if one is missing. It then hands a fill lambda to inBatches, which sets and executes one
 * row at a time and commits every 50000 rows. Rows refer to customers by index and to dates by day
 * and minute numbers, and DayTexts and SalonPools turn these into the stored texts while filling.
 * writeVisits and writeSales index the customer vector with each row's customer number, so they
 * need the vector the rows were generated from.
 */
#include "DataSetWriter.h"

#include "Progress.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QHash>
#include <algorithm>

namespace {

// With 120000 rows this gives three transactions of 50000, 50000 and 20000 rows, and progress
// moves on after each commit.
constexpr qint64 rowsPerTransaction = 50000;

// Positions of the named fields in an inserter, looked up once per table.
Result<QHash<QString, int>> columnsOf(const TableInserter& inserter, const QStringList& names)
{
    // Stops at the first name the inserter does not know, so the error names only that one field.
    QHash<QString, int> columns;
    for (const QString& name : names) {
        const int c = inserter.column(name);
        if (c < 0)
            return Result<QHash<QString, int>>::failure(QStringLiteral("no field %1").arg(name));
        columns.insert(name, c);
    }
    return columns;
}

// The text fields of a customer row and where their values are kept.
const std::pair<const char*, QString CustomerRecord::*> customerTexts[] = {
    {"Gono", &CustomerRecord::gono},
    {"Name", &CustomerRecord::name},
    {"gLevel", &CustomerRecord::level},
    {"Tel", &CustomerRecord::tel},
    {"Tel2", &CustomerRecord::workTel},
    {"Hp", &CustomerRecord::mobile},
    {"Zipcode", &CustomerRecord::zipcode},
    {"Addr1", &CustomerRecord::address1},
    {"Addr2", &CustomerRecord::address2},
    {"Email", &CustomerRecord::email},
    {"Birthday", &CustomerRecord::birthday},
    {"yBirthday", &CustomerRecord::birthdayThisYear},
    {"bEm", &CustomerRecord::birthdayCalendar},
    {"Marryday", &CustomerRecord::marryday},
    {"yMarryday", &CustomerRecord::marrydayThisYear},
    {"mEm", &CustomerRecord::marrydayCalendar},
    {"Dmyn", &CustomerRecord::messagesAllowed},
    {"Memo", &CustomerRecord::memo},
};

// A blank field is stored as NULL.
QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A missing pointer (no card company, no remark) is stored as NULL; otherwise the pointed-to text
// is stored.
QVariant nullIfAbsent(const QString* text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

// Only a reference to days is kept, so the DayTexts must outlive the writer.
DataSetWriter::DataSetWriter(QSqlDatabase db, const DayTexts& days, bool showProgress)
    : m_db(std::move(db))
    , m_days(days)
    , m_showProgress(showProgress)
{
}

Status DataSetWriter::inBatches(const QString& label, qint64 count, TableInserter& inserter,
                                const std::function<void(qint64)>& fill)
{
    // An inserter that is already in error is reported before any transaction begins.
    if (!inserter.status())
        return inserter.status();
    Progress progress(label, count, m_showProgress);
    for (qint64 start = 0; start < count; start += rowsPerTransaction) {
        const qint64 end = std::min(count, start + rowsPerTransaction);
        // Each batch has its own transaction, so when a row fails, the batches before it are
        // already committed.
        Transaction transaction(m_db);
        if (!transaction.isActive())
            return Status::failure(QStringLiteral("cannot begin a transaction"));
        for (qint64 i = start; i < end; ++i) {
            // fill sets the inserter's values for row i and exec stores them; the first failing
            // exec ends the whole write.
            fill(i);
            if (Status s = inserter.exec(); !s)
                return s;
        }
        if (Status s = transaction.commit(); !s)
            return s;
        progress.update(end);
    }
    progress.finish();
    return Status::success();
}

QString DataSetWriter::visitorName(const CustomerRecord& customer, int visitor)
{
    // Visitor 0 is the customer; visitor n is family member n, kept at position n - 1.
    return visitor == 0 ? customer.name : customer.family.at(visitor - 1).name;
}

Status DataSetWriter::writeCustomers(const std::vector<CustomerRecord>& customers)
{
    TableInserter ins(m_db, TableCatalogue::get(QStringLiteral("GoMast")));
    // The names are the fields set below other than the texts, then the eighteen fields of
    // customerTexts, then cnt1 onward, one per category.
    QStringList names{"IssueCnt", "Incount", "Amount", "Point", "RegistryDay", "LastVisit", "Damdang"};
    for (const auto& text : customerTexts)
        names << QLatin1String(text.first);
    for (int k = 1; k <= SalonPools::categoryCount; ++k)
        names << QStringLiteral("cnt%1").arg(k);
    const Result<QHash<QString, int>> found = columnsOf(ins, names);
    if (!found)
        return found.status();
    const QHash<QString, int>& col = *found;
    const QStringList& designers = SalonPools::designers();

    return inBatches(QStringLiteral("customers"), qint64(customers.size()), ins, [&](qint64 i) {
        const CustomerRecord& c = customers[std::size_t(i)];
        // Empty texts become NULL through nullIfEmpty.
        for (const auto& [name, member] : customerTexts)
            ins.set(col.value(QLatin1String(name)), nullIfEmpty(c.*member));
        ins.set(col.value("IssueCnt"), c.issueCount);
        // Registration counts as the first visit.
        ins.set(col.value("Incount"), double(1 + c.visits));
        ins.set(col.value("Amount"), c.amount);
        ins.set(col.value("Point"), c.point);
        ins.set(col.value("RegistryDay"), m_days.dayText(c.registryDay));
        // A customer who never came after registering has lastVisitDay -1 and gets the
        // registration day instead, which agrees with Incount being 1.
        ins.set(col.value("LastVisit"), m_days.dayText(c.lastVisitDay >= 0 ? c.lastVisitDay : c.registryDay));
        // designer is an index into the designer pool, turned into its name here.
        ins.set(col.value("Damdang"), designers.at(c.designer));
        for (int k = 0; k < SalonPools::categoryCount; ++k)
            ins.set(col.value(QStringLiteral("cnt%1").arg(k + 1)), c.categoryCounts[std::size_t(k)]);
    });
}

Status DataSetWriter::writeFamilies(const std::vector<CustomerRecord>& customers)
{
    // Pointers into customers and their family lists; they stay valid only while those containers
    // are left unchanged during the write.
    struct Member
    {
        const CustomerRecord* customer;
        const FamilyMember* member;
    };
    std::vector<Member> members;
    for (const CustomerRecord& c : customers) {
        for (const FamilyMember& m : c.family)
            members.push_back({&c, &m});
    }
    TableInserter ins(m_db, TableCatalogue::get(QStringLiteral("Gomast2")));
    const Result<QHash<QString, int>> found
        = columnsOf(ins, {"Gono", "Name2", "Tel2", "Hp", "Relation", "Birthday", "yBirthday", "bEm"});
    if (!found)
        return found.status();
    const QHash<QString, int>& col = *found;
    // Family rows are numbered across all customers: a customer with two members takes two
    // consecutive values of i.
    return inBatches(QStringLiteral("family"), qint64(members.size()), ins, [&](qint64 i) {
        const FamilyMember& m = *members[std::size_t(i)].member;
        ins.set(col.value("Gono"), members[std::size_t(i)].customer->gono);
        // Name, relation, birthday and calendar are written as they are, even when empty, while
        // the phones and this year's birthday become NULL when blank.
        ins.set(col.value("Name2"), m.name);
        ins.set(col.value("Tel2"), nullIfEmpty(m.workTel));
        ins.set(col.value("Hp"), nullIfEmpty(m.mobile));
        ins.set(col.value("Relation"), m.relation);
        ins.set(col.value("Birthday"), m.birthday);
        ins.set(col.value("yBirthday"), nullIfEmpty(m.birthdayThisYear));
        ins.set(col.value("bEm"), m.birthdayCalendar);
    });
}

Status DataSetWriter::writeVisits(const std::vector<VisitRow>& visits,
                                  const std::vector<CustomerRecord>& customers)
{
    TableInserter ins(m_db, TableCatalogue::get(QStringLiteral("Inout")));
    const Result<QHash<QString, int>> found
        = columnsOf(ins,
                    {"Gono", "Name", "Gjong", "GDate", "GTime", "GWeek", "GMonth", "HairGubun", "HairStyle",
                     "Pay", "Point", "paygubun", "CardSa", "Damdang", "bigo", "CntFlag"});
    if (!found)
        return found.status();
    const QHash<QString, int>& col = *found;
    // Plain positions: this runs millions of times.
    const int gono = col["Gono"], name = col["Name"], gjong = col["Gjong"], date = col["GDate"],
              time = col["GTime"], week = col["GWeek"], month = col["GMonth"], category = col["HairGubun"],
              style = col["HairStyle"], pay = col["Pay"], point = col["Point"], payKind = col["paygubun"],
              card = col["CardSa"], designer = col["Damdang"], remark = col["bigo"], flag = col["CntFlag"];
    // Category texts and CntFlag values are built once and indexed by category - 1: category 3
    // gives categoryNames[2] and the flag "3".
    QStringList categoryNames, flags;
    for (int k = 1; k <= SalonPools::categoryCount; ++k) {
        categoryNames << SalonPools::categoryName(k);
        flags << QString::number(k);
    }
    const QString treatment = QStringLiteral("시술");
    const QString service = QStringLiteral("서비스");
    const QStringList& designers = SalonPools::designers();

    return inBatches(QStringLiteral("visits"), qint64(visits.size()), ins, [&](qint64 i) {
        const VisitRow& v = visits[std::size_t(i)];
        const CustomerRecord& c = customers[std::size_t(v.customer)];
        ins.set(gono, c.gono);
        ins.set(name, visitorName(c, v.visitor));
        // A visit paid with points is stored with the service kind text; every other visit gets
        // the treatment kind text.
        ins.set(gjong, v.service ? service : treatment);
        ins.set(date, m_days.dayText(v.day));
        ins.set(time, m_days.timeText(v.minute));
        ins.set(week, m_days.weekdayText(v.day));
        ins.set(month, m_days.monthText(v.day));
        ins.set(category, categoryNames.at(v.category - 1));
        ins.set(style, *v.style);
        ins.set(pay, v.pay);
        ins.set(point, v.point);
        ins.set(payKind, SalonPools::payKindText(v.payKind));
        ins.set(card, nullIfAbsent(v.cardCompany));
        ins.set(designer, designers.at(v.designer));
        ins.set(remark, nullIfAbsent(v.remark));
        ins.set(flag, flags.at(v.category - 1));
    });
}

Status DataSetWriter::writeSales(const std::vector<SaleRow>& sales,
                                 const std::vector<CustomerRecord>& customers)
{
    TableInserter ins(m_db, TableCatalogue::get(QStringLiteral("Sales")));
    const Result<QHash<QString, int>> found
        = columnsOf(ins,
                    {"Gono", "Name", "Gdate", "GMonth", "GTime", "Gweek", "Sangpum", "OutPay", "InPay",
                     "UsePoint", "Paygubun", "CardSa", "Damdang"});
    if (!found)
        return found.status();
    const QHash<QString, int>& col = *found;
    const QStringList& designers = SalonPools::designers();

    // Columns are looked up in the hash for each row here, where writeVisits uses the plain
    // positions it took once.
    return inBatches(QStringLiteral("sales"), qint64(sales.size()), ins, [&](qint64 i) {
        const SaleRow& s = sales[std::size_t(i)];
        const CustomerRecord& c = customers[std::size_t(s.customer)];
        ins.set(col["Gono"], c.gono);
        ins.set(col["Name"], visitorName(c, s.visitor));
        ins.set(col["Gdate"], m_days.dayText(s.day));
        ins.set(col["GMonth"], m_days.monthText(s.day));
        ins.set(col["GTime"], m_days.timeText(s.minute));
        ins.set(col["Gweek"], m_days.weekdayText(s.day));
        ins.set(col["Sangpum"], s.product->name);
        ins.set(col["OutPay"], s.outPay);
        ins.set(col["InPay"], s.outPay); // paid in full at the counter
        ins.set(col["UsePoint"], s.usePoint);
        ins.set(col["Paygubun"], SalonPools::payKindText(s.payKind));
        ins.set(col["CardSa"], nullIfAbsent(s.cardCompany));
        ins.set(col["Damdang"], designers.at(s.designer));
    });
}
