/*
 * Tests the reservation book against a scratch database made fresh for each test. It covers
 * listing a period in designer, day and time order, period and name texts that change nothing when
 * they hold quotes, and accepting only 24-hour times. It also covers editing and removing a row by
 * its number, prefix search of customers, and the captions of ReservationListModel. The booking
 * helper fixes the received day at 2026-12-01, so a test sets only name, designer, day and time.
 */
#include "common/Clock.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "salon/ReservationListModel.h"
#include "salon/Reservations.h"
#include "support/ScratchDatabase.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

Reservation booking(const QString& name, const QString& designer, const QString& day, const QString& time)
{
    Reservation r = Reservations::newReservation(QDate(2026, 12, 1));
    r.Name = name;
    r.Damdang = designer;
    r.YDate = day;
    r.YTime = time;
    return r;
}

QStringList namesOf(const QList<Reservation>& rows)
{
    QStringList names;
    for (const Reservation& r : rows)
        names << r.Name;
    return names;
}

} // namespace

class TestReservations : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_data.reset(); // one connection name at a time
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
    }

    void listsThePeriodByDesignerDayAndTime()
    {
        Reservations book(m_data->db());
        // Two bookings lie just outside the period, on 2026-12-14 and 2026-12-17.
        for (const Reservation& r :
             {booking("다", "이수진", "2026-12-15", "10:00"), booking("가", "김민지", "2026-12-16", "09:00"),
              booking("나", "김민지", "2026-12-15", "14:30"), booking("라", "김민지", "2026-12-15", "09:05"),
              booking("마", "김민지", "2026-12-15", "09:05"), // same slot: both kept
              booking("전날", "김민지", "2026-12-14", "09:00"),
              booking("다음날", "김민지", "2026-12-17", "09:00")})
            QVERIFY(book.save(r).ok());
        const Result<QList<Reservation>> rows = book.list("2026-12-15", "2026-12-16");
        QVERIFY(rows.ok());
        // Designer first, then day, then time: 김민지's 15th at 09:05, 09:05 and 14:30, her 16th,
        // then 이수진.
        QCOMPARE(namesOf(*rows), QStringList({"라", "마", "나", "가", "다"}));
        // YWeek is derived from the day; 2026-12-15 is a Tuesday.
        QCOMPARE(rows->first().YWeek, QStringLiteral("화"));
        QCOMPARE(book.list("2026-12-16", "2026-12-15")->size(), 0); // start after end
    }

    void periodTextsAreBoundNotSpliced()
    {
        Reservations book(m_data->db());
        QVERIFY(book.save(booking("가", "김민지", "2026-12-15", "10:00")).ok());
        // Bounds full of quotes match no row and change nothing, so they are taken as plain
        // values.
        const Result<QList<Reservation>> rows = book.list("2027\" OR \"1\"=\"1", "2027' OR '1'='1");
        QVERIFY(rows.ok());
        QCOMPARE(rows->size(), 0);
        QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Yeyak\"").toInt(), 1);
    }

    void times_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("afternoon") << "13:00" << true << "13:00";
        // A space-padded hour is stored with a leading zero.
        QTest::newRow("one digit hour") << " 9:30" << true << "09:30";
        QTest::newRow("midnight") << "00:00" << true << "00:00";
        QTest::newRow("last minute") << "23:59" << true << "23:59";
        // A blank time mask counts as no time and is stored empty.
        QTest::newRow("blank mask") << "  :  " << true << "";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("hour 24") << "24:00" << false << "";
        QTest::newRow("minute 60") << "12:60" << false << "";
        QTest::newRow("minute missing") << "12:  " << false << "";
        QTest::newRow("one minute digit") << "12:3 " << false << "";
    }

    void times()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        Reservations book(m_data->db());
        const Result<qint64> saved = book.save(booking("가", "김민지", "2026-12-15", typed));
        QCOMPARE(saved.ok(), accepted);
        if (!accepted) {
            // A refused time is explained by the 24-hour rule and nothing is stored.
            QVERIFY(saved.error().contains(QStringLiteral("24시간제")));
            QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Yeyak\"").toInt(), 0);
            return;
        }
        QCOMPARE((*book.find(*saved))->YTime, stored);
    }

    void editKeepsTheRowAndFollowsTheNewDay()
    {
        Reservations book(m_data->db());
        const qint64 no = *book.save(booking("가", "김민지", "2026-12-15", "10:00"));
        Reservation changed = **book.find(no);
        changed.YDate = "2026-12-20";
        changed.Bigo = "커트 후 염색";
        // Saving a found reservation updates the same number instead of adding a row.
        QCOMPARE(*book.save(changed), no);
        const Reservation stored = **book.find(no);
        // The weekday follows the new day, 2026-12-20 being a Sunday, while the received day
        // stays.
        QCOMPARE(stored.YWeek, QStringLiteral("일"));
        QCOMPARE(stored.Bigo, QStringLiteral("커트 후 염색"));
        QCOMPARE(stored.GDate, QStringLiteral("2026-12-01"));
        QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Yeyak\"").toInt(), 1);

        QVERIFY(book.remove(no).ok());
        QVERIFY(!book.find(no)->has_value());
        QVERIFY(book.remove(no).ok()); // already gone: nothing happens
        QVERIFY(!book.save(changed).ok()); // a deleted row is not written again
    }

    void customerLookupIsAPrefixMatch()
    {
        RowStore store(m_data->db());
        const TableDef& goMast = TableCatalogue::get("GoMast");
        int number = 0;
        // Names with % and _ check that those pattern characters match only themselves.
        for (const char* name : {"김민지", "김민수", "이김민", "김%호", "박_진"})
            QVERIFY(store
                        .insert(goMast,
                                {{"Gono", QString::number(++number).rightJustified(5, '0')},
                                 {"Name", QString::fromUtf8(name)},
                                 {"Tel", "02-111-2222"},
                                 {"Hp", "010-3333-4444"},
                                 {"Tel2", "031-555-6666"}})
                        .ok());
        Reservations book(m_data->db());
        auto names = [&book](const QString& prefix) {
            QStringList found;
            const Result<QList<BookingCustomer>> customers = book.customersNamed(prefix);
            for (const BookingCustomer& c : *customers)
                found << c.Name;
            return found;
        };
        // Only names starting with the prefix match, so 이김민 is left out; they come back as 김민수,
        // 김민지, not in insertion order.
        QCOMPARE(names("김민"), QStringList({"김민수", "김민지"}));
        // An empty prefix finds every customer.
        QCOMPARE(names("").size(), 5);
        QCOMPARE(names("김%"), QStringList({"김%호"}));
        QCOMPARE(names("박_"), QStringList({"박_진"}));
        QCOMPARE(names("' OR 1=1 --"), QStringList());
        QCOMPARE(names("최"), QStringList());
        // Each phone field of the found customer comes through.
        const BookingCustomer first = book.customersNamed("김민지")->first();
        QCOMPARE(first.Tel, QStringLiteral("02-111-2222"));
        QCOMPARE(first.Hp, QStringLiteral("010-3333-4444"));
        QCOMPARE(first.Tel2, QStringLiteral("031-555-6666"));
    }

    void listModelShowsTheCaptions()
    {
        ReservationListModel model;
        // The tester checks the model's consistency as rows are set.
        QAbstractItemModelTester tester(&model);
        model.setRows({booking("가", "김민지", "2026-12-15", "10:00")});
        // Eleven columns, of which column 0 has no caption.
        QCOMPARE(model.columnCount(), 11);
        QStringList captions;
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.hasCaption(c))
                captions << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions,
                 QStringList({"성명", "전화번호", "이동전화", "접수일", "시술명", "담당자", "예약일",
                              "예약시간", "요일", "비고"}));
        QVERIFY(!model.hasCaption(0));
        // Time is column 8 and designer column 6.
        QCOMPARE(model.data(model.index(0, 8)).toString(), QStringLiteral("10:00"));
        QCOMPARE(model.data(model.index(0, 6)).toString(), QStringLiteral("김민지"));
    }

private:
    std::unique_ptr<ScratchDatabase> m_data;
};

QTEST_GUILESS_MAIN(TestReservations)
#include "TestReservations.moc"
