/*
 * Builds each account report (cash book, totals per title, ledger per title) from a fixed scratch
 * book, writes it as a PDF and reads its text back through PdfText. Every test starts from the
 * same data set up in init, with a fixed print time so the heading is predictable. The extracted
 * text and the expected strings both lose their blanks before comparing, so the checks depend on
 * which words appear on each line and in what order, not on column spacing. One row of data lists
 * strings that must be printed and strings that must not.
 */
#include "office/AccountBook.h"
#include "office/AccountReports.h"
#include "office/AccountTitles.h"
#include "support/PdfText.h"
#include "support/ScratchDatabase.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Kind = AccountReports::Kind;

namespace {

// Blanks between words vary with the glyph spacing and the column widths;
// the words of a line and the lines themselves must be there.
QString linesWithoutBlanks(const QString& text)
{
    // Blanks go within each line but the newlines stay, so an expected string ending in a newline,
    // such as the ledger's empty expense subtotal, pins where a printed line ends.
    QString lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines += WithoutBlanks(line) + QLatin1Char('\n');
    return lines;
}

QString withoutSpaces(QString text)
{
    // Only plain spaces are removed, so a newline in an expected string survives and is compared.
    return text.remove(QLatin1Char(' '));
}

} // namespace
// Registering the enum lets Kind serve as a QTest data column.
Q_DECLARE_METATYPE(AccountReports::Kind)

// Three titles, one of them deleted after rows were booked to it, a period
// deletion's summary row, and a row outside the period.
class TestAccountReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reportsPrintTheirTotals_data();
    void reportsPrintTheirTotals();
    void emptyPeriodPrintsZeroTotals_data();
    void emptyPeriodPrintsZeroTotals();

private:
    void addTitle(const char* code, const char* name, const QString& kind);
    void book(const char* day, const char* code, const char* name, const char* text, double in, double out);
    QString pdfOf(Kind kind, const QString& from, const QString& to);

    QTemporaryDir m_dir;
    std::unique_ptr<ScratchDatabase> m_data;
};

void TestAccountReports::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Every test reads its report back from a PDF, and without a pdftotext program on the path the
    // whole run fails at once.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed: bash scripts/install-deps.sh");
}

void TestAccountReports::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    addTitle("0001", "시술수입", AccountTitle::income);
    addTitle("0002", "재료비", AccountTitle::expense);
    addTitle("0003", "간식비", AccountTitle::expense);
    // Running balances here: 99000, 114000, 82000, 162000 and 157500.
    book("2026-11-30", "0001", "시술수입", "지난달", 99000, 0); // outside the period
    book("2026-12-01", "0001", "시술수입", "커트", 15000, 0);
    book("2026-12-01", "0002", "재료비", "샴푸", 0, 32000);
    book("2026-12-02", "0001", "시술수입", "펌", 80000, 0);
    book("2026-12-03", "0003", "간식비", "커피", 0, 4500);
    QVERIFY(AccountBook(m_data->db()).rebuildBalances());
    // A period deletion's summary row ("0000") and a deleted title.
    QVERIFY(AccountBook(m_data->db()).deletePeriod("2026-01-01", "2026-01-31", QDate(2026, 12, 4)));
    // The title row goes, but the rows booked to "0003" keep their code and name.
    QVERIFY(m_data->exec("DELETE FROM \"Gaejung\" WHERE \"GaejungCode\" = '0003'"));
}

void TestAccountReports::cleanup()
{
    m_data.reset();
}

void TestAccountReports::addTitle(const char* code, const char* name, const QString& kind)
{
    // Braced fields are id, code, name and kind; an id of 0 makes save add a new title.
    QVERIFY(AccountTitles(m_data->db()).save({0, code, QString::fromUtf8(name), kind}));
}

void TestAccountReports::book(const char* day, const char* code, const char* name, const char* text,
                              double in, double out)
{
    QVERIFY(AccountBook(m_data->db())
                .save({0, day, code, QString::fromUtf8(name), QString::fromUtf8(text), in, out, 0}));
}

QString TestAccountReports::pdfOf(Kind kind, const QString& from, const QString& to)
{
    // A fixed print time makes the "출력일시" heading predictable.
    const AccountReports reports(m_data->db(), QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5)));
    const Result<ReportDocument> document = reports.build(kind, from, to);
    // A failed build or write returns its error text in place of the PDF text, so the contains
    // checks fail and show that error.
    if (!document)
        return document.error();
    // Each kind gets its own file name in the shared temporary directory.
    const QString path = m_dir.filePath(QStringLiteral("report%1.pdf").arg(int(kind)));
    if (const Status written = document->writePdf(path); !written)
        return written.error();
    return PdfText(path);
}

void TestAccountReports::reportsPrintTheirTotals_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString heading = QStringLiteral("출력일시 : 2026-12-15 09:30:05");
    QTest::newRow("cash book") << Kind::CashBook
                               << QStringList{"현 금 출 납 부", heading, "담당", "과장", "부장", "사장",
                                              "년월일 계정코드 계정명 내용 수입 지출 잔금",
                                              // the deleted title and the summary row are printed
                                              "2026-12-03 0003 간식비 커피 0 4,500 157,500", "자료삭제",
                                              "총 5 건", "수입합계: 95,000", "지출합계: 36,500",
                                              "잔금합계: 58,500"}
                               << QStringList{"지난달"};
    QTest::newRow("totals per title") << Kind::TitleTotals
                                      << QStringList{"계정별 합계",
                                                     heading,
                                                     "계정코드 계정명 수입금액 지출금액 잔여금액",
                                                     "0000 자료삭제 0 0 0",
                                                     "0001 시술수입 95,000 0 95,000",
                                                     "0002 재료비 0 32,000 -32,000",
                                                     "0003 간식비 0 4,500 -4,500",
                                                     "총 4 건입니다. 95,000 36,500 58,500"}
                                      << QStringList{"지난달", "99,000"};
    QTest::newRow("ledger per title")
        << Kind::TitleLedger
        << QStringList{"계정별 원장", heading, "계정코드: 0001 계정명: 시술수입",
                       "1 2026-12-01 커트 15,000 0", "2 2026-12-02 펌 80,000 0",
                       // the group without expenses prints an empty subtotal
                       "소계 총 2 건 입니다. 수입소계 95,000 지출소계\n", "계정코드: 0002 계정명: 재료비",
                       "1 2026-12-01 샴푸 0 32,000", "소계 총 1 건 입니다. 수입소계 지출소계 32,000",
                       "총계 총 3 건 입니다. 수입합계 95,000 지출합계 32,000"}
        << QStringList{"간식비", "커피", "자료삭제", "지난달"};
}

void TestAccountReports::reportsPrintTheirTotals()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Every report covers December 2026, which leaves out the 11-30 row.
    const QString text = pdfOf(kind, "2026-12-01", "2026-12-31");
    const QString lines = linesWithoutBlanks(text);
    for (const QString& expected : present)
        QVERIFY2(lines.contains(withoutSpaces(expected)),
                 qPrintable(expected + QStringLiteral(" missing in:\n") + lines));
    for (const QString& unexpected : absent)
        QVERIFY2(!lines.contains(withoutSpaces(unexpected)),
                 qPrintable(unexpected + QStringLiteral(" printed in:\n") + lines));
}

void TestAccountReports::emptyPeriodPrintsZeroTotals_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("summary");
    // With no rows in the period each report still prints with zero counts and totals.
    QTest::newRow("cash book") << Kind::CashBook << "총 0 건";
    QTest::newRow("totals per title") << Kind::TitleTotals << "총 0 건입니다. 0 0 0";
    QTest::newRow("ledger per title") << Kind::TitleLedger << "총계 총 0 건 입니다. 수입합계 0 지출합계 0";
}

void TestAccountReports::emptyPeriodPrintsZeroTotals()
{
    QFETCH(Kind, kind);
    QFETCH(QString, summary);
    // No row exists in 2030, yet the report is built and still carries the print time.
    const QString text = pdfOf(kind, "2030-01-01", "2030-01-31");
    const QString lines = linesWithoutBlanks(text);
    QVERIFY2(lines.contains(withoutSpaces(summary)), qPrintable(lines));
    QVERIFY(lines.contains(withoutSpaces(QStringLiteral("출력일시 : 2026-12-15 09:30:05"))));
}

// Unlike the book tests, these tests run with a full application object.
QTEST_MAIN(TestAccountReports)
#include "TestAccountReports.moc"
