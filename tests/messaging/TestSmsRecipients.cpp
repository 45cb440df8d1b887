/*
 * Checks how SmsRecipients turns mailing entries and reservations into recipient rows, fills each
 * mode's placeholders into a message and builds the table of messages to send. It also checks how
 * SmsText measures, cuts and inserts text against the 90-byte limit. Each slot feeds rows from the
 * customer helper, or hand-made SmsRecipient values, to one function and compares the fields it
 * returns. Sizes are in bytes, where a Hangul syllable counts two and an ASCII character one.
 */
#include "messaging/SmsRecipients.h"
#include "messaging/SmsText.h"

#include <QTest>

// Recipients from a mailing list or a reservation period, the placeholders
// of each mode and the 90-byte limit of a personalised message.
class TestSmsRecipients : public QObject
{
    Q_OBJECT

private:
    // Fills only the name, mobile number and two dates of a mailing entry; both dates default to
    // empty.
    static MailingEntry customer(const QString& name, const QString& hp, const QString& birthday = {},
                                 const QString& marryday = {})
    {
        MailingEntry entry;
        entry.Name = name;
        entry.Hp = hp;
        entry.YBirthday = birthday;
        entry.YMarryday = marryday;
        return entry;
    }

private slots:
    void customersWithUsableNumbers()
    {
        int progress = 0;
        // Four entries go in and three rows come out, because the "02" number gives no row.
        // Progress still reports 4 entries read, and num stays consecutive: 1 for the first entry,
        // 2 for the nameless third.
        const QList<SmsRecipient> rows = SmsRecipients::fromCustomers(
            {customer(QStringLiteral(" 김미영 "), QStringLiteral("010-987-6543"),
                      QStringLiteral("1990-03-07"), QStringLiteral("2015-13-40")),
             customer(QStringLiteral("이수진"), QStringLiteral("02-987-6543")),
             customer(QString(), QStringLiteral("01098765432")),
             customer(QStringLiteral("긴번호"), QStringLiteral("010-12345-6789"))},
            [&](int read) { progress = read; });
        QCOMPARE(progress, 4);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].num, 1);
        QCOMPARE(rows[0].name, QStringLiteral("김미영"));
        QCOMPARE(QStringList({rows[0].hp1, rows[0].hp2, rows[0].hp3}), QStringList({"010", "987", "6543"}));
        // "1990-03-07" keeps only its month and day. The anniversary "2015-13-40" is no real date,
        // so day2 stays empty.
        QCOMPARE(rows[0].day1, QStringLiteral("03월07일"));
        QCOMPARE(rows[0].day2, QString());
        QCOMPARE(rows[0].result, QStringLiteral("준비"));
        QVERIFY(rows[0].ticked);
        QCOMPARE(rows[1].num, 2);
        // An empty name is shown as "고객".
        QCOMPARE(rows[1].name, QStringLiteral("고객"));
        // A middle part of five digits cannot be split: listed as refused, not ticked.
        QCOMPARE(rows[2].hp2, QStringLiteral("12345"));
        QVERIFY(rows[2].refused);
        QVERIFY(!rows[2].ticked);
        QCOMPARE(rows[2].result, QStringLiteral("거부"));
    }

    void reservationsShowTheAppointment()
    {
        Reservation booked;
        booked.Name = QStringLiteral("박지은");
        booked.Handphone = QStringLiteral("011 222 3333");
        booked.YDate = QStringLiteral("2026-12-24");
        booked.YTime = QStringLiteral("14:30");
        // The date "2026-12-24" and the time "14:30" both go into day1, and the space-separated
        // number still gives a row.
        const QList<SmsRecipient> rows = SmsRecipients::fromReservations({booked});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].day1, QStringLiteral("12월24일 14:30"));
    }

    // Within a mode, each of its placeholders is replaced at every occurrence; placeholders of the
    // other mode are left verbatim.
    void placeholders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const int customers = int(SmsMode::Customers);
        const int reservations = int(SmsMode::Reservations);
        QTest::newRow("name") << customers << "{{성명}}님 {{성명}}"
                              << "김미영님 김미영";
        QTest::newRow("birthday") << customers << "생일 {{생일}}"
                                  << "생일 03월07일";
        QTest::newRow("anniversary") << customers << "기념 {{기념}}"
                                     << "기념 05월01일";
        QTest::newRow("reservation in customer mode") << customers << "{{예약일시분}}"
                                                      << "{{예약일시분}}";
        QTest::newRow("reservation") << reservations << "{{성명}} {{예약일시분}}"
                                     << "김미영 03월07일";
        QTest::newRow("birthday in reservation mode") << reservations << "{{생일}}{{기념}}"
                                                      << "{{생일}}{{기념}}";
    }

    void placeholders()
    {
        QFETCH(int, mode);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        // The recipient has both dates, so each row shows which one a mode picks. Birthday reads
        // day1 and anniversary reads day2 in customer mode; the reservation time reads day1 in
        // reservation mode.
        SmsRecipient recipient;
        recipient.name = QStringLiteral("김미영");
        recipient.day1 = QStringLiteral("03월07일");
        recipient.day2 = QStringLiteral("05월01일");
        QCOMPARE(SmsRecipients::personalised(message, recipient, SmsMode(mode)), expected);
    }

    void paletteRowZero()
    {
        // An empty string means the mode has no placeholder at that palette position: position 1
        // in reservation mode and position 3 in customer mode.
        QCOMPARE(SmsRecipients::placeholder(1, SmsMode::Reservations), QString());
        QCOMPARE(SmsRecipients::placeholder(3, SmsMode::Customers), QString());
        QCOMPARE(SmsRecipients::placeholder(3, SmsMode::Reservations), SmsText::reservationPlaceholder);
        QCOMPARE(SmsRecipients::placeholder(0, SmsMode::Reservations), SmsText::namePlaceholder);
    }

    // One message per number (the first ticked row's), unticked and refused
    // rows left out; a personalised message over 90 bytes stops everything.
    void sendTable()
    {
        // The first two numbers match once the dashes go, the third row is unticked below, and the
        // fifth, with twelve digits, is refused by the split.
        QList<SmsRecipient> rows
            = SmsRecipients::fromCustomers({customer(QStringLiteral("가"), QStringLiteral("01011112222")),
                                            customer(QStringLiteral("나"), QStringLiteral("010-1111-2222")),
                                            customer(QStringLiteral("다"), QStringLiteral("01033334444")),
                                            customer(QStringLiteral("라"), QStringLiteral("01055556666")),
                                            customer(QStringLiteral("마"), QStringLiteral("010555556666"))});
        rows[2].ticked = false;
        rows[4].ticked = true; // a refused number stays out even when ticked
        // Rows 0 and 3 remain. Row 3's num 4 is its one-based position and its recipientIndex 3 is
        // its index in rows; row 1's duplicate number goes only to the first ticked row.
        const auto table
            = SmsRecipients::buildSendTable(rows, QStringLiteral("{{성명}}님"), SmsMode::Customers);
        QVERIFY(table.ok());
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows[0].message, QStringLiteral("가님"));
        QCOMPARE(table.rows[1].num, 4);
        QCOMPARE(table.rows[1].recipientIndex, 3);

        // 43 Hangul syllables and "님" make 88 bytes with a one-syllable
        // name; the second customer's three-syllable name makes 92.
        const QString body = QString(43, QChar(0xAC00));
        QList<SmsRecipient> named = rows.mid(0, 1);
        named.append(rows[3]);
        named[1].name = QStringLiteral("라라라");
        // With the one-syllable name the message has 43 + 1 = 44 syllables, 88 bytes, within the
        // limit.
        QCOMPARE(SmsRecipients::buildSendTable(named.mid(0, 1), body + QStringLiteral("{{성명}}"),
                                               SmsMode::Customers)
                     .rows.first()
                     .message.size(),
                 44);
        const auto tooLong
            = SmsRecipients::buildSendTable(named, body + QStringLiteral("{{성명}}"), SmsMode::Customers);
        QVERIFY(!tooLong.ok());
        // The error names the customer by num, 4 here, and rows stays empty even though the first
        // message fits.
        QCOMPARE(tooLong.error, QStringLiteral("[4] 번 고객 메세지 길이 초과 "));
        QVERIFY(tooLong.rows.isEmpty());
    }

    void messageField()
    {
        // 2 + 2 + 1 = 5 bytes, shown against 90.
        QCOMPARE(SmsText::lengthText(QStringLiteral("가나a")), QStringLiteral("5/90"));
        // "a" plus 45 syllables is 1 + 90 = 91 bytes. The cut drops a whole syllable and gives 89
        // bytes; exactly 90 bytes (45 syllables) is not cut.
        const QString long91 = QStringLiteral("a") + QString(45, QChar(0xAC00));
        const SmsText::Fitted fitted = SmsText::fitted(long91);
        QVERIFY(fitted.cut);
        QCOMPARE(fitted.text, QStringLiteral("a") + QString(44, QChar(0xAC00))); // 89 bytes, no half syllable
        QVERIFY(!SmsText::fitted(QString(45, QChar(0xAC00))).cut);

        // The cursor lands just after the inserted text: 1 + 1 = 2.
        const auto ok = SmsText::inserted(QStringLiteral("ab"), 1, QStringLiteral("★"));
        QVERIFY(ok.ok);
        QCOMPARE(ok.text, QStringLiteral("a★b"));
        QCOMPARE(ok.cursor, 2);
        // 88 bytes plus the 8-byte placeholder (four braces, two syllables) would make 96, so the
        // insertion is refused and the text comes back unchanged.
        const auto dropped = SmsText::inserted(QString(44, QChar(0xAC00)), 44, QStringLiteral("{{성명}}"));
        QVERIFY(!dropped.ok);
        QCOMPARE(dropped.text, QString(44, QChar(0xAC00)));
    }
};

QTEST_GUILESS_MAIN(TestSmsRecipients)
#include "TestSmsRecipients.moc"
