/*
 * Tests ReminderPlanner::plan, and the rule storage around it, on a fresh ScratchDatabase holding
 * a shop name and phone. Customers and visits go through RowStore into the GoMast and Inout
 * tables. One enabled rule is then planned at a chosen time, and the messages and skipped entries
 * are compared with what each rule kind makes due at its edges. OutboxRun::queueDue runs twice to
 * show a reason key is queued once. ReminderRules::save refuses unworkable rules without writing a
 * row.
 */
#include "common/Clock.h"
#include "customers/LunarCalendar.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "messaging/OutboxRun.h"
#include "messaging/ReminderPlanner.h"
#include "salon/Reservations.h"
#include "settings/StoreInfo.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// Which reminders the rules make due, at the edges of each rule, and that
// queueing them twice queues each reason once.
class TestReminderPlanner : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScratchDatabase> m_data;

    // An enabled rule of one kind with that kind's default text; callers then change the lead, the
    // fixed days or the text.
    static ReminderRule rule(ReminderRule::Kind kind,
                             ReminderRule::Channel channel = ReminderRule::Channel::Sms)
    {
        ReminderRule r;
        r.kind = kind;
        r.enabled = true;
        r.channel = channel;
        r.text = ReminderRule::defaultText(kind);
        return r;
    }

    void addCustomer(const QString& gono, const QString& name, const QVariantMap& more = {})
    {
        // Each customer gets a phone ending in the last four digits of gono and the Dmyn value
        // that lets messages through; entries in more replace these or add fields.
        QVariantMap row{
            {"Gono", gono}, {"Name", name}, {"Hp", "010-1234-" + gono.right(4)}, {"Dmyn", "허용"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        // Fails the calling test if the row is refused, so later counts never run on a missing
        // customer.
        QVERIFY(RowStore(m_data->db()).insert(TableCatalogue::get("GoMast"), row).ok());
    }

    void addVisit(const QString& gono, const QString& category, const QDate& day)
    {
        QVERIFY(RowStore(m_data->db())
                    .insert(TableCatalogue::get("Inout"),
                            {{"Gono", gono}, {"GDate", day.toString(Qt::ISODate)}, {"HairGubun", category}})
                    .ok());
    }

    QList<OutboxMessage> planned(const ReminderRule& r, const QDateTime& now,
                                 QList<SkippedReminder>* skipped = nullptr)
    {
        // Only the one rule given is planned; a planning error is printed and returns no messages,
        // so a row expecting one would fail on the count.
        const Result<ReminderPlan> plan = ReminderPlanner(m_data->db()).plan({r}, now);
        if (!plan) {
            qWarning() << plan.error();
            return {};
        }
        if (skipped)
            *skipped = plan->skipped;
        return plan->messages;
    }

private slots:
    void init()
    {
        m_data.reset();
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
        StoreInfo shop;
        shop.Sangho = QStringLiteral("한바라 미용실");
        shop.Tel = QStringLiteral("02-123-4567");
        // Shop name and phone are stored once per test, since reminder bodies include them.
        QVERIFY(StoreInfo::save(m_data->db(), shop).ok());
    }

    void reservationReminderFromItsHour_data()
    {
        QTest::addColumn<int>("lead");
        QTest::addColumn<bool>("inDays");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const QDate day(2026, 12, 17);
        // The booking is for 10:00 on 2026-12-17: a two-hour lead makes it due from 08:00 up to
        // but not at 10:00, and a one-day lead from 10:00 the day before, but not a minute
        // earlier.
        QTest::newRow("a second before two hours") << 2 << false << QDateTime(day, QTime(7, 59, 59)) << false;
        QTest::newRow("two hours before") << 2 << false << QDateTime(day, QTime(8, 0)) << true;
        QTest::newRow("a minute before") << 2 << false << QDateTime(day, QTime(9, 59)) << true;
        QTest::newRow("at the reserved time") << 2 << false << QDateTime(day, QTime(10, 0)) << false;
        QTest::newRow("a day before") << 1 << true << QDateTime(day.addDays(-1), QTime(10, 0)) << true;
        QTest::newRow("a day and a minute before")
            << 1 << true << QDateTime(day.addDays(-1), QTime(9, 59)) << false;
    }

    void reservationReminderFromItsHour()
    {
        QFETCH(int, lead);
        QFETCH(bool, inDays);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        addCustomer("00000001", "김미영", {{"Hp", "010-2222-3333"}});
        Reservation booking = Reservations::newReservation(QDate(2026, 12, 1));
        booking.Name = QStringLiteral("김미영");
        // The booking names no Gono, yet the message goes to customer 00000001, whose stored
        // number has dashes while this one has none.
        booking.Handphone = QStringLiteral("01022223333");
        booking.ClinicName = QStringLiteral("뿌리 염색");
        booking.YDate = QStringLiteral("2026-12-17");
        booking.YTime = QStringLiteral("10:00");
        const Result<qint64> no = Reservations(m_data->db()).save(booking);
        QVERIFY(no.ok());

        ReminderRule r = rule(ReminderRule::Kind::Reservation);
        r.lead = lead;
        r.leadInDays = inDays;
        const QList<OutboxMessage> messages = planned(r, now);
        QCOMPARE(messages.size(), due ? 1 : 0);
        if (due) {
            const OutboxMessage& m = messages.first();
            QCOMPARE(m.Gono, QStringLiteral("00000001"));
            QCOMPARE(m.YeyakNo, *no);
            QCOMPARE(m.Address, QStringLiteral("010-2222-3333")); // the registered customer's number
            QCOMPARE(m.Body,
                     QStringLiteral("[한바라 미용실] 김미영님, 2026-12-17 10:00 뿌리 염색 예약 안내드립니다. "
                                    "02-123-4567"));
            // The reason key holds the reservation number, the reserved date and time, and the
            // channel.
            QCOMPARE(m.ReasonKey, QStringLiteral("예약:%1:2026-12-17 10:00:SMS").arg(*no));
        }
    }

    void birthdayOnThisYearsDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("leap");
        QTest::addColumn<QDate>("day");
        // 2023 has a leap second month; 2024 has none, so a leap birthday
        // falls in the regular month, as in the birthday run.
        const QDate leap2023
            = QDate::fromString(LunarToSolar("2023-02-10", LunarMethod::OfficialTable, true), Qt::ISODate);
        const QDate regular2023
            = QDate::fromString(LunarToSolar("2023-02-10", LunarMethod::OfficialTable, false), Qt::ISODate);
        const QDate regular2024
            = QDate::fromString(LunarToSolar("2024-02-10", LunarMethod::OfficialTable, false), Qt::ISODate);
        // Makes sure the leap and regular months really differ in 2023, or the leap rows would
        // prove nothing.
        QVERIFY(leap2023.isValid() && regular2023.isValid() && leap2023 != regular2023);
        QTest::newRow("solar") << "1990-05-20"
                               << "양"
                               << "" << QDate(2026, 5, 20);
        QTest::newRow("lunar leap month in a leap year") << "1990-02-10"
                                                         << "음"
                                                         << "윤" << leap2023;
        QTest::newRow("lunar leap month without one that year") << "1990-02-10"
                                                                << "음"
                                                                << "윤" << regular2024;
        QTest::newRow("lunar regular month in a leap year") << "1990-02-10"
                                                            << "음"
                                                            << "" << regular2023;
    }

    void birthdayOnThisYearsDate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, calendar);
        QFETCH(QString, leap);
        QFETCH(QDate, day);
        addCustomer("00000007", "박하늘", {{"Birthday", stored}, {"bEm", calendar}, {"bYun", leap}});
        const ReminderRule r = rule(ReminderRule::Kind::Birthday);
        // Due only on the day itself, and the key carries that day's year, so each year's birthday
        // is a reason of its own.
        QCOMPARE(planned(r, QDateTime(day.addDays(-1), QTime(9, 0))).size(), 0);
        QCOMPARE(planned(r, QDateTime(day.addDays(1), QTime(9, 0))).size(), 0);
        const QList<OutboxMessage> messages = planned(r, QDateTime(day, QTime(9, 0)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().ReasonKey, QStringLiteral("생일:00000007:%1:SMS").arg(day.year()));
    }

    void dueBackAfterTheUsualInterval_data()
    {
        QTest::addColumn<QList<int>>("visitDays"); // the visit days, counted from the first
        QTest::addColumn<int>("daysSinceLast");
        QTest::addColumn<bool>("due");
        // Fewer than three visits: the rule's fixed 30 days.
        QTest::newRow("2 visits, 30 days") << QList<int>{0, 10} << 30 << false;
        QTest::newRow("2 visits, 31 days") << QList<int>{0, 10} << 31 << true;
        QTest::newRow("1 visit, 31 days") << QList<int>{0} << 31 << true;
        // Three visits: intervals 10 and 20, median 15.
        QTest::newRow("3 visits, 15 days") << QList<int>{0, 10, 30} << 15 << false;
        QTest::newRow("3 visits, 16 days") << QList<int>{0, 10, 30} << 16 << true;
        // Six intervals, the last five count: 100, then 7, 7, 8, 9, 9: median 8.
        QTest::newRow("the last five intervals") << QList<int>{0, 100, 107, 114, 122, 131, 140} << 9 << true;
        QTest::newRow("the last five, not yet") << QList<int>{0, 100, 107, 114, 122, 131, 140} << 8 << false;
    }

    // Visits count from 2026-01-05, and today is the last visit plus daysSinceLast; the reminder
    // is due only once more days than the interval have passed, so with a median of 15, day 15 is
    // not due and day 16 is.
    void dueBackAfterTheUsualInterval()
    {
        QFETCH(QList<int>, visitDays);
        QFETCH(int, daysSinceLast);
        QFETCH(bool, due);
        const QDate first(2026, 1, 5);
        addCustomer("00000003", "최가을");
        for (int offset : visitDays)
            addVisit("00000003", QStringLiteral("커트"), first.addDays(offset));
        addVisit("00000003", QStringLiteral("염색"), first); // another category, long ago: due on its own
        ReminderRule r = rule(ReminderRule::Kind::DueBack);
        r.fixedDays = 30;
        const QDate today = first.addDays(visitDays.last() + daysSinceLast);
        QList<OutboxMessage> cuts;
        // Messages for other categories are dropped by looking for the category in the reason key.
        for (const OutboxMessage& m : planned(r, QDateTime(today, QTime(10, 0)))) {
            if (m.ReasonKey.contains(QStringLiteral("커트")))
                cuts << m;
        }
        QCOMPARE(cuts.size(), due ? 1 : 0);
        if (due)
            QCOMPARE(cuts.first().ReasonKey,
                     QStringLiteral("재방문:00000003:커트:%1:SMS")
                         .arg(first.addDays(visitDays.last()).toString(Qt::ISODate)));
    }

    // A customer who refused messages, or has no address for the channel, is
    // listed as skipped and never queued.
    void skippedCustomersAreNeverQueued()
    {
        // Only month and day match the planning date of 2026-03-04, so all three birthdays are
        // due.
        const QString today = QStringLiteral("1980-03-04");
        // Refusal wins over an existing e-mail address: both channels are skipped for it.
        addCustomer("00000010", "거부고객",
                    {{"Birthday", today}, {"bEm", "양"}, {"Dmyn", "거부"}, {"Email", "a@b.kr"}});
        // A number starting 02 counts as no mobile number, and with no Email both channels are
        // skipped.
        addCustomer("00000011", "번호없음", {{"Birthday", today}, {"bEm", "양"}, {"Hp", "02-555-1234"}});
        addCustomer("00000012", "받는고객", {{"Birthday", today}, {"bEm", "양"}, {"Email", "ok@salon.kr"}});
        QList<SkippedReminder> skipped;
        const QList<OutboxMessage> messages
            = planned(rule(ReminderRule::Kind::Birthday, ReminderRule::Channel::Both),
                      QDateTime(QDate(2026, 3, 4), QTime(9, 0)), &skipped);
        QStringList queued;
        for (const OutboxMessage& m : messages)
            queued << m.Name + "/" + m.Channel;
        // Channel Both plans one SMS and one E-mail per customer, SMS first.
        QCOMPARE(queued.join(", "), QStringLiteral("받는고객/SMS, 받는고객/E-mail"));
        QStringList reasons;
        for (const SkippedReminder& s : skipped)
            reasons << s.Name + "/" + s.Channel + "/" + s.reason;
        // Skipped entries come per customer, SMS before E-mail, each with its own reason.
        QCOMPARE(reasons,
                 QStringList({"거부고객/SMS/수신 거부", "거부고객/E-mail/수신 거부",
                              "번호없음/SMS/휴대폰 번호 없음", "번호없음/E-mail/이메일 주소 없음"}));
    }

    // Stored rules are what the queue runs by; a reason is queued once,
    // however often the queue runs.
    void queueingTwiceQueuesOnce()
    {
        addCustomer("00000020", "한여름", {{"Birthday", "1985-07-01"}, {"bEm", "양"}});
        ReminderRules rules(m_data->db());
        // load returns stored rules on a fresh database, with the one at index 1 switched off; the
        // reload shows the saved change was kept.
        QList<ReminderRule> stored = *rules.load();
        QVERIFY(!stored.at(1).enabled); // off until staff turn it on
        stored[1].enabled = true;
        QVERIFY(rules.save(stored).ok());
        QCOMPARE(rules.load()->at(1).enabled, true);

        const QDateTime now(QDate(2026, 7, 1), QTime(9, 0));
        // queueDue plans by the stored rules and enqueues; the run an hour later finds the same
        // reason, counts it as already queued and adds no row.
        const Result<OutboxRun::Queued> first = OutboxRun::queueDue(m_data->db(), now);
        QVERIFY(first.ok());
        QCOMPARE(first->queued, 1);
        const Result<OutboxRun::Queued> second = OutboxRun::queueDue(m_data->db(), now.addSecs(3600));
        QCOMPARE(second->queued, 0);
        QCOMPARE(second->already, 1);
        QCOMPARE(m_data->scalar(R"(SELECT COUNT(*) FROM "Outbox")").toInt(), 1);
    }

    void rulesRefuseWhatCannotWork_data()
    {
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("fixedDays");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row breaks one field of an otherwise valid reservation rule; fixed days are checked
        // even on a reservation rule.
        QTest::newRow("no lead") << 0 << 30 << "x"
                                 << "예약 알림은 1시간 또는 1일 이상 전에 보냅니다.";
        QTest::newRow("no fixed days") << 1 << 0 << "x"
                                       << "재방문 기준 일수는 1일 이상입니다.";
        QTest::newRow("empty text") << 1 << 30 << " "
                                    << "예약 알림의 문구를 입력하세요.";
    }

    void rulesRefuseWhatCannotWork()
    {
        QFETCH(int, lead);
        QFETCH(int, fixedDays);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ReminderRule r = rule(ReminderRule::Kind::Reservation);
        r.lead = lead;
        r.fixedDays = fixedDays;
        r.text = text;
        const Status saved = ReminderRules(m_data->db()).save({r});
        QCOMPARE(saved.error(), message);
        // A refused save writes no rule row at all.
        QCOMPARE(m_data->scalar(R"(SELECT COUNT(*) FROM "AlarmRule")").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReminderPlanner)
#include "TestReminderPlanner.moc"
