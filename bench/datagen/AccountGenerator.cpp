/*
 * Writes a fixed table of account titles, then the requested number of booked account rows that
 * refer to them. Each title row gets a four-digit code from its position in the seed table, its
 * name and an income or expense marker. Each account row picks a title by weight, draws an amount
 * from that title's range and chooses one of its three texts. Row dates are spread evenly over the
 * year ending today, and each row carries the running balance. The title rows are written first,
 * and both tables get their codes from codeOf, so a title's position fixes its code in both.
 */
#include "AccountGenerator.h"

#include "DataRandom.h"
#include "TableInserter.h"
#include "data/TableCatalogue.h"

namespace {

// One account title together with the range an amount is drawn from and three texts, one of which
// is chosen per row.
struct TitleSeed
{
    const char* name;
    bool income;
    int lowest; // amounts in thousands of won
    int highest;
    const char* texts[3];
};

// The position in this table is the title's code through codeOf, and it also indexes the weights
// built in write. There are 12 entries and 12 weights, so the two must stay in the same order.
const TitleSeed titles[] = {
    {"시술수입", true, 10, 300, {"커트 손님", "퍼머 손님", "염색 손님"}},
    {"상품판매", true, 5, 80, {"샴푸 판매", "트리트먼트 판매", "헤어오일 판매"}},
    {"기타수입", true, 1, 50, {"이자", "잡수입", "환급"}},
    {"재료비", false, 20, 400, {"퍼머약", "염색약", "샴푸 도매"}},
    {"임차료", false, 800, 1500, {"점포 월세", "관리비", "주차장"}},
    {"인건비", false, 500, 2500, {"디자이너 급여", "스텝 급여", "상여"}},
    {"전기요금", false, 50, 300, {"전기요금", "전기요금", "전기요금"}},
    {"수도요금", false, 20, 150, {"수도요금", "수도요금", "수도요금"}},
    {"통신비", false, 30, 120, {"전화요금", "인터넷", "휴대폰"}},
    {"소모품비", false, 5, 100, {"수건", "호일", "빗"}},
    {"광고비", false, 50, 500, {"전단지", "온라인 광고", "현수막"}},
    {"세금과공과", false, 10, 900, {"부가세", "재산세", "협회비"}},
};

QString codeOf(int index)
{
    // Index 0 gives "0001" and index 11 gives "0012".
    return QString::number(index + 1).rightJustified(4, QLatin1Char('0'));
}

} // namespace

Status AccountGenerator::write(const QSqlDatabase& db, DataRandom& random, const QDate& today, int rows)
{
    TableInserter title(db, TableCatalogue::get(QStringLiteral("Gaejung")));
    // If the inserter cannot be set up, its status is returned before any row is written.
    if (!title.status())
        return title.status();
    const int count = int(std::size(titles));
    for (int i = 0; i < count; ++i) {
        title.set(title.column(QStringLiteral("GaejungCode")), codeOf(i));
        title.set(title.column(QStringLiteral("GaejungName")), QString::fromUtf8(titles[i].name));
        title.set(title.column(QStringLiteral("InorOut")),
                  titles[i].income ? QStringLiteral("수입") : QStringLiteral("지출"));
        if (Status s = title.exec(); !s)
            return s;
    }

    TableInserter account(db, TableCatalogue::get(QStringLiteral("Account")));
    if (!account.status())
        return account.status();
    const int day = account.column(QStringLiteral("GDate"));
    const int code = account.column(QStringLiteral("GaejungCode"));
    const int name = account.column(QStringLiteral("GaejungName"));
    const int text = account.column(QStringLiteral("InOutText"));
    const int income = account.column(QStringLiteral("Inpay"));
    const int expense = account.column(QStringLiteral("Outpay"));
    const int balance = account.column(QStringLiteral("Janpay"));
    // The span starts the day after the same date a year earlier, so days counts both ends. That
    // is 365 days, or 366 when the span contains 29 February.
    const QDate first = today.addYears(-1).addDays(1);
    const qint64 days = first.daysTo(today) + 1;
    // Mostly the salon's income, so that the balance stays in sight.
    const std::vector<double> weights = DataRandom::cumulative({50, 12, 2, 8, 1, 1, 1, 1, 1, 4, 1, 1});
    double running = 0;
    for (int i = 0; i < rows; ++i) {
        const int t = random.weighted(weights);
        const TitleSeed& seed = titles[t];
        // The range is in thousands. The fifth title's 800..1500, for example, gives 800,000 to
        // 1,500,000.
        const double amount = random.range(seed.lowest, seed.highest) * 1000.0;
        account.set(
            day, first.addDays(qint64(i) * days / std::max(1, rows)).toString(QStringLiteral("yyyy-MM-dd")));
        account.set(code, codeOf(t));
        account.set(name, QString::fromUtf8(seed.name));
        account.set(text, QString::fromUtf8(seed.texts[random.range(0, 2)]));
        account.set(income, seed.income ? amount : 0.0);
        account.set(expense, seed.income ? 0.0 : amount);
        // Income adds to the balance and expense subtracts from it. Because the dates rise with i,
        // the balance follows the book in date order.
        running = running + (seed.income ? amount : 0.0) - (seed.income ? 0.0 : amount);
        account.set(balance, running);
        if (Status s = account.exec(); !s)
            return s;
    }
    return Status::success();
}
