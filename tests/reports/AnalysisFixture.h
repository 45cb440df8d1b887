/*
 * Builds a scratch database of customers, visits, product sales, a company and purchases for the
 * analysis tests to query. Some rows are placed just outside the period bounds, so the filters can
 * be checked by counts. Each helper inserts one row through RowStore into the table that
 * TableCatalogue names, and fails the running test through QVERIFY if the insert is refused.
 * Within start and end, visits sum to 65000.5 over 6 rows and treatments alone to 62000.5.
 * Received sales sum to 13500 over 3 rows, and purchases to 50000 over one row.
 */
#pragma once

#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// A small salon for the analysis tests, March and April 2026: four
// customers (one refuses mailings, one never came), treatments paid in cash,
// by card and "기타", a "서비스" visit, a visit without a date, product sales
// (one on a day without treatments) and two purchases.
struct AnalysisFixture
{
    // Declared before store, which is built from its connection, so the database exists first.
    ScratchDatabase data;
    RowStore store{data.db()};

    // Bounds are ISO text, so comparing the stored day strings orders them as dates; the rows on
    // 2026-05-01, 2026-02-27 and 2026-06-01 fall outside them, as does the empty day.
    static constexpr const char* start = "2026-03-01";
    static constexpr const char* end = "2026-04-30";

    // QVERIFY returns from the constructor on a failed insert, so a failure leaves the later rows
    // unwritten and is reported by the running test.
    AnalysisFixture()
    {
        // By zip code the customers order as 00002, 00001, 00003, 00004; the mailing lists leave
        // out 00003, marked 거부.
        customer("00001", "김가나", "허용", "30000", "서울 중구", "1층");
        customer("00002", "이 다 라", "허용", "10000", "부산 해운대구", "");
        customer("00003", "박\"마바", "거부", "20000", "대구 수성구", "2층");
        customer("00004", "최사아", "허용", "40000", "광주 북구", "");
        visit("00001", "2026-03-01", "시술", "커트", 10000, "현금", "김수진");
        visit("00001", "2026-03-01", "시술", "퍼머", 20000, "신용카드", "김수진");
        visit("00002", "2026-03-01", "시술", "커트", 5000.5, "기타", "이민지");
        visit("00002", "2026-03-02", "서비스", "샴푸", 3000, "현금", "이민지");
        visit("00003", "2026-04-10", "시술", "염색", 15000, "현금", "이민지");
        visit("00001", "2026-04-20", "시술", "커트", 12000, "신용카드", "김수진");
        visit("00001", "2026-05-01", "시술", "커트", 11000, "현금", "김수진"); // after the period
        visit("00002", "", "시술", "커트", 999, "현금", "김수진"); // no date
        sale("00001", "2026-03-01", 8000, 7000, "현금");
        sale("00002", "2026-03-03", 4000, 4000, "기타"); // no treatment that day
        sale("00003", "2026-04-11", 2500, 2500, "신용카드");
        sale("00001", "2026-02-27", 1000, 1000, "현금"); // before the period
        // The purchases below carry Code 0001, matching this company row.
        QVERIFY(store.insert(table("Company"), {{"Code", "0001"}, {"Sangho", "미소상사"}}).ok());
        purchase("2026-03-05", "샴푸", 5000, 10);
        purchase("2026-06-01", "린스", 4000, 5);
    }

    // Looks the definition up by name in TableCatalogue; tests also use it to delete rows.
    static const TableDef& table(const char* name) { return TableCatalogue::get(QLatin1String(name)); }

    void customer(const QString& gono, const QString& name, const QString& dm, const QString& zip,
                  const QString& addr1, const QString& addr2)
    {
        // Every customer gets Amount 1000 and the same Hp, which the customer total of 4000 and
        // the mailing entries' Hp check rely on.
        QVERIFY(store
                    .insert(table("GoMast"),
                            {{"Gono", gono},
                             {"Name", name},
                             {"Dmyn", dm},
                             {"Zipcode", zip},
                             {"Addr1", addr1},
                             {"Addr2", addr2},
                             {"Amount", 1000.0},
                             {"Hp", "010-1234-5678"}})
                    .ok());
    }
    // GMonth is the first seven characters of the day, e.g. 2026-03-01 gives 2026-03; a visit
    // without a date gets an empty month.
    void visit(const QString& gono, const QString& day, const QString& kind, const QString& style, double pay,
               const QString& payKind, const QString& designer)
    {
        QVERIFY(store
                    .insert(table("Inout"),
                            {{"Gono", gono},
                             {"Name", "방문"},
                             {"Gjong", kind},
                             {"GDate", day},
                             {"GMonth", day.left(7)},
                             {"HairStyle", style},
                             {"Pay", pay},
                             {"paygubun", payKind},
                             {"Damdang", designer}})
                    .ok());
    }
    // out and in are stored as OutPay and InPay; the analyses sum InPay, so the first sale counts
    // 7000, not 8000.
    void sale(const QString& gono, const QString& day, double out, double in, const QString& payKind)
    {
        QVERIFY(store
                    .insert(table("Sales"),
                            {{"Gono", gono},
                             {"Name", "방문"},
                             {"Gdate", day},
                             {"GMonth", day.left(7)},
                             {"Sangpum", "샴푸"},
                             {"OutPay", out},
                             {"InPay", in},
                             {"Paygubun", payKind}})
                    .ok());
    }
    // Sumpay is stored as price times quantity, e.g. 5000 × 10 = 50000 for the purchase inside the
    // period.
    void purchase(const QString& day, const QString& goods, double price, int quantity)
    {
        QVERIFY(store
                    .insert(table("Import"),
                            {{"Code", "0001"},
                             {"GDate", day},
                             {"Sangpum", goods},
                             {"Danga", price},
                             {"Qty", quantity},
                             {"Sumpay", price * quantity}})
                    .ok());
    }
};
