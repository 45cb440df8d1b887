/*
 * Checks the two printed sheets end to end: an address label sheet built from a mailing list that
 * starts with blank positions, and the customer sheet loaded from the analysis fixture's database.
 * Each test first checks the sheet's in-memory lines, then writes a PDF and reads its words back
 * with page and box, so both text and placement are compared. The visit test pins the clock so the
 * printed date is known, and unpins it at the end.
 */
#include "AnalysisFixture.h"
#include "common/Clock.h"
#include "reports/AddressLabelSheet.h"
#include "reports/CustomerSheet.h"
#include "salon/HairFormulas.h"
#include "support/PdfText.h"

#include <QtTest>

class TestPrintedSheets : public QObject
{
    Q_OBJECT

private slots:
    void threeBlanksThenTwentyCustomers()
    {
        MailingList customers;
        for (int i = 1; i <= 20; ++i) {
            MailingEntry e;
            // Five digits, zero padded, so customer 1 becomes "00001", the same form the fixture's
            // customer numbers use.
            e.Gono = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            e.Name = QStringLiteral("고객%1").arg(i);
            // Prefixing a zero to 1000 + i gives five-character codes, for example "01001" for
            // customer 1.
            e.Zipcode = QStringLiteral("0%1").arg(1000 + i);
            e.Addr1 = QStringLiteral("서울 종로%1").arg(i);
            // Customer 5 gets no second address line, so the sheet's handling of an empty line can
            // be checked at its label.
            e.Addr2 = i == 5 ? QString() : QStringLiteral("%1호").arg(i);
            customers.append(e);
        }
        // Three blanks plus twenty customers make 23 labels; at 16 labels a sheet, that needs two
        // pages.
        const AddressLabelSheet sheet(3, customers);
        QCOMPARE(sheet.labels().size(), 23);
        QVERIFY(sheet.labels().at(2).blank());
        QCOMPARE(sheet.labels().at(3).gname, "고객1");
        // Customer 5 sits at label 3 + 5 - 1 = 7.
        QCOMPARE(sheet.labels().at(7).juso2, QString()); // an empty second line stays empty
        QCOMPARE(sheet.pageCount(), 2);

        TempHome home;
        const QString pdf = home.filePath("labels.pdf");
        const Status written = sheet.writePdf(pdf);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        const QList<PdfWord> words = PdfWords(pdf);
        QVERIFY(!words.isEmpty());
        for (int i = 1; i <= 20; ++i) {
            // Labels are numbered from zero, so customer 1 is at 3 and customer 20 is at 22.
            const int position = 3 + i - 1; // after the three blank positions
            const PdfWord* name = FindPdfWord(words, QStringLiteral("고객%1").arg(i));
            QVERIFY2(name, qPrintable(QStringLiteral("고객%1").arg(i)));
            // Sixteen labels a page, so position 22 falls on page 22 / 16 = 1, the second sheet.
            QCOMPARE(name->page, position / 16);
            const QPointF corner = AddressLabelSheet::labelCorner(position);
            // Right-aligned in its box 39.52 mm from the label's left edge, 34 mm wide.
            QVERIFY2(qAbs(name->box.right() - (corner.x() + 39.52 + 34)) < 1.5,
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(name->box.right())));
            // The name must lie between 16 and 23 units below the label's top corner.
            QVERIFY2(name->box.top() > corner.y() + 16 && name->box.bottom() < corner.y() + 23,
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(name->box.top())));
        }
        // Positions 1 to 3 of the left column stay empty.
        for (const PdfWord& w : words)
            QVERIFY(!(w.page == 0 && w.box.left() < 101.5 && w.box.top() < 16 + 3 * 33.9));
        // The second sheet holds positions 1 to 7 of its left column only.
        const PdfWord* last = FindPdfWord(words, QStringLiteral("고객20"));
        // Position 22 is index 6 on the second page, and its corner is the left column's seventh
        // row, 6 × 33.9 below the 16 top margin.
        QCOMPARE(AddressLabelSheet::labelCorner(22), QPointF(5, 16 + 6 * 33.9));
        QVERIFY(last->box.left() < 101.5);
    }

    void customerSheetWithVisits()
    {
        // Pinned so the sheet's print date can be matched as "2026-12-15" below.
        Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(14, 5)));
        AnalysisFixture fixture;
        QVERIFY(fixture.data.exec("UPDATE GoMast SET Hp = '010-1234-5678', Damdang = '김디자이너' "
                                  "WHERE Gono = '00001'"));
        // The sheet is loaded by the customer's row number, not by the customer number.
        const qint64 no = fixture.data.scalar("SELECT No FROM GoMast WHERE Gono = '00001'").toLongLong();
        const Result<CustomerSheet> sheet = CustomerSheet::load(fixture.data.db(), no);
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        QCOMPARE(sheet->visitLines().size(), 4);
        QCOMPARE(sheet->visitLines().first().first(), "2026-05-01"); // newest first
        // Column 4 holds the amount, printed with a thousands separator.
        QCOMPARE(sheet->visitLines().first().at(4), "11,000");
        const QString pdf = fixture.data.home().filePath("sheet.pdf");
        QVERIFY(sheet->writePdf(pdf).ok());
        QStringList texts;
        for (const PdfWord& w : PdfWords(pdf))
            texts << w.text;
        for (const char* expected : {"고객정보", "김가나", "010-1234-5678", "김디자이너", "컷트", "메이컵",
                                     "시술일", "퍼머", "11,000", "2026-12-15"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // Unpinned so the later tests see the real clock.
        Clock::setNowForTesting(std::nullopt);
    }

    // A visit's colour formula is printed under the visit, a line each.
    void customerSheetCarriesTheFormula()
    {
        AnalysisFixture fixture;
        const qint64 no = fixture.data.scalar("SELECT No FROM GoMast WHERE Gono = '00001'").toLongLong();
        // The newest visit by date; on equal dates the lowest row number wins.
        const qint64 newest
            = fixture.data.scalar("SELECT No FROM Inout WHERE Gono = '00001' ORDER BY GDate DESC, No LIMIT 1")
                  .toLongLong();
        // The second line has no developer, strength or time, so the printed line leaves those
        // parts out.
        const FormulaLines formula{{"웰라", "7/0", 30, "웰록손", 6, 35, "뿌리"},
                                   {"웰라", "8/1", 12.5, {}, 0, 0, {}}};
        QVERIFY(HairFormulas(fixture.data.db()).saveForVisit(newest, formula).ok());
        const Result<CustomerSheet> sheet = CustomerSheet::load(fixture.data.db(), no);
        QVERIFY(sheet.ok());
        // One formula list per visit line, empty for visits without a formula.
        QCOMPARE(sheet->formulaLines().size(), sheet->visitLines().size());
        QCOMPARE(sheet->formulaLines().first(),
                 QStringList({"웰라 7/0 30g, 웰록손 6%, 35분, 뿌리", "웰라 8/1 12.5g"}));
        QVERIFY(sheet->formulaLines().at(1).isEmpty());
        const QString pdf = fixture.data.home().filePath("formula.pdf");
        QVERIFY(sheet->writePdf(pdf).ok());
        QStringList texts;
        for (const PdfWord& w : PdfWords(pdf))
            texts << w.text;
        // Each printed formula line carries its own label, so two lines on one visit give two
        // labels.
        QCOMPARE(texts.count(QStringLiteral("처방:")), 2);
        // Words are split at spaces, so the time keeps its trailing comma.
        for (const char* expected : {"7/0", "8/1", "12.5g", "35분,"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }

    void customerSheetWithoutVisits()
    {
        AnalysisFixture fixture;
        // Customer 00004 has no visits in the fixture.
        const qint64 no = fixture.data.scalar("SELECT No FROM GoMast WHERE Gono = '00004'").toLongLong();
        const Result<CustomerSheet> sheet = CustomerSheet::load(fixture.data.db(), no);
        QVERIFY(sheet.ok());
        QCOMPARE(sheet->visitLines().size(), 0);
        const QString pdf = fixture.data.home().filePath("empty.pdf");
        QVERIFY(sheet->writePdf(pdf).ok());
        QStringList texts;
        for (const PdfWord& w : PdfWords(pdf))
            texts << w.text;
        // The name and the notes heading still print when there are no visits.
        QVERIFY(texts.contains("최사아"));
        QVERIFY(texts.contains("비고"));
        // An unknown row number makes the load fail instead of giving an empty sheet.
        QVERIFY(!CustomerSheet::load(fixture.data.db(), 9999).ok());
    }
};

QTEST_MAIN(TestPrintedSheets)
#include "TestPrintedSheets.moc"
