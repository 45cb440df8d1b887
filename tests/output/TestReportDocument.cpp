/*
 * Tests NumberMask::format against mask strings, then ReportDocument and GridReport through the
 * PDFs they write. Each PDF is read back with pdftotext through the PdfText, PdfWords and
 * FindPdfWord helpers. initTestCase stops the run when pdftotext is not on the PATH, since every
 * PDF check depends on it. A report is filled by setting its title, heading lines, approval box
 * and columns, then adding group headers, details, group footers and a summary before writePdf;
 * GridReport::build makes one from an ExportSource instead.
 */
#include "common/UserFiles.h"
#include "output/ExportSource.h"
#include "output/GridReport.h"
#include "output/NumberMask.h"
#include "output/ReportDocument.h"
#include "support/FixedTableModel.h"
#include "support/PdfText.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class TestReportDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed: bash scripts/install-deps.sh");
    }

    void masks_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        // A mask may have a positive and a negative section split by ";". ",0" groups thousands
        // and rounds to a whole number, so 999.5 gives "1,000".
        QTest::newRow("money") << 1234567.4 << ",0;-,0"
                               << "1,234,567";
        QTest::newRow("money rounds") << 999.5 << ",0;-,0"
                                      << "1,000";
        QTest::newRow("money negative") << -1500.0 << ",0;-,0"
                                        << "-1,500";
        QTest::newRow("money zero") << 0.0 << ",0;-,0"
                                    << "0";
        // "###" digits print nothing for zero, while "0" digits print at least one digit.
        QTest::newRow("hash zero is empty") << 0.0 << "###,###"
                                            << "";
        QTest::newRow("hash") << 12000.0 << "###,###"
                              << "12,000";
        QTest::newRow("hash negative") << -12000.0 << "###,###"
                                       << "-12,000";
        QTest::newRow("hours") << 8.5 << ",0.00"
                               << "8.50";
        // Two decimals round 1234.125, which is exact in binary, up to "1,234.13".
        QTest::newRow("hours large") << 1234.125 << "###,##0.00"
                                     << "1,234.13";
        QTest::newRow("hours zero") << 0.0 << "###,##0.00"
                                    << "0.00";
        QTest::newRow("negative section") << -7.25 << ",0.00;-,0.00"
                                          << "-7.25";
        // Characters that are not digit codes, such as the counter word here, are copied as they
        // stand.
        QTest::newRow("literal text") << 3.0 << "0건"
                                      << "3건";
        // -0.2 rounds to zero, which prints as "0" without a minus sign.
        QTest::newRow("small negative rounds to zero") << -0.2 << ",0"
                                                       << "0";
    }

    void masks()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(NumberMask::format(value, mask), text);
    }

    void pdfCarriesTheHangulText()
    {
        ReportDocument report;
        report.setTitle(QStringLiteral("현 금   출 납 부"));
        report.setHeadingLines({QStringLiteral("출력일시 : 2026-12-15 09:30")});
        report.setApprovalBox(
            {QStringLiteral("담당"), QStringLiteral("과장"), QStringLiteral("부장"), QStringLiteral("사장")},
            QStringLiteral("결재"));
        report.setColumns({{QStringLiteral("년월일")},
                           {QStringLiteral("내용")},
                           {QStringLiteral("수입"), Qt::AlignRight},
                           {QStringLiteral("지출"), Qt::AlignRight}});
        report.addGroupHeader(QStringLiteral("계정코드: 0001  계정명: 시술수입"));
        report.addDetail({QStringLiteral("2026-12-01"), QStringLiteral("커트 손님"),
                          NumberMask::format(15000, ",0;-,0"), QString()});
        report.addDetail({QStringLiteral("2026-12-02"), QStringLiteral("샴푸 구입"), QString(),
                          NumberMask::format(32000, ",0;-,0")});
        report.addGroupFooter({QStringLiteral("소계"), QStringLiteral(" 총 2 건 입니다."),
                               NumberMask::format(15000, "###,###"), NumberMask::format(32000, "###,###")});
        report.addSummary(
            {QStringLiteral("총계"), QString(), QStringLiteral("15,000"), QStringLiteral("32,000")});
        const QString path = m_dir.filePath(QStringLiteral("출납부.pdf"));
        // The umask and program-file privacy are set only around writePdf. The PDF must still get
        // the user's 0644 rather than the program's 0600.
        const mode_t before = ::umask(022);
        UserFiles::keepProgramFilesPrivate();
        QVERIFY(report.writePdf(path).ok());
        ::umask(before);
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0644)); // the user's document, not the program's
        const QString text = PdfText(path);
        // Blanks are removed from both sides because pdftotext may space the spaced-out title and
        // the columns differently from the source text.
        for (const char* expected :
             {"현 금 출 납 부", "출력일시 : 2026-12-15 09:30", "담당", "사장", "년월일", "수입", "시술수입",
              "커트 손님", "15,000", "32,000", "총 2 건 입니다.", "총계", "Page. 1"})
            QVERIFY2(WithoutBlanks(text).contains(WithoutBlanks(QString::fromUtf8(expected))),
                     qPrintable(QString::fromUtf8(expected) + QStringLiteral(" missing in:\n") + text));
        // This short report must fit on one page.
        QVERIFY(!text.contains(QStringLiteral("Page. 2")));
        // The title stands clear of the approval box.
        const QList<PdfWord> words = PdfWords(path);
        const PdfWord* box = FindPdfWord(words, QStringLiteral("결"));
        QVERIFY(box); // "결재" down the box's left edge
        for (const char* titleWord : {"현", "금", "출", "납", "부"}) {
            const PdfWord* word = FindPdfWord(words, QString::fromUtf8(titleWord));
            // Every title character must end more than 1.5 units left of the box's first caption
            // character, so the centred title never runs into the box.
            QVERIFY2(word && word->box.right() < box->box.left() - 1.5, titleWord);
        }
    }

    // Columns of money wider than the page are printed whole: on a landscape
    // page (twenty-two of a period's takings), or smaller on a portrait one.
    void wideGridIsPrintedWhole_data()
    {
        QTest::addColumn<int>("wide");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << int(WideReport::Landscape) << 22 << true;
        QTest::newRow("portrait") << int(WideReport::SmallerOnPortrait) << 13 << false;
    }

    void wideGridIsPrintedWhole()
    {
        QFETCH(int, wide);
        QFETCH(int, columns);
        QFETCH(bool, landscape);
        QStringList captions;
        for (int c = 0; c < columns; ++c)
            captions << QStringLiteral("카드시술%1").arg(c);
        FixedTableModel model(captions);
        for (int r = 0; r < 3; ++r) {
            QList<FixedTableModel::Cell> cells;
            for (int c = 0; c < columns; ++c) {
                // Values grow by 1111 per column from 1,000,000 per row; for example row 2, column
                // 21 is 3,023,331. Seven-digit amounts make the 22 or 13 columns wider than an
                // upright page.
                const double value = 1000000.0 * (r + 1) + c * 1111;
                cells.append({NumberMask::format(value, ",0;-,0"), value});
            }
            model.addRow(cells);
        }
        const ReportDocument report
            = GridReport::build(ExportSource(model), QStringLiteral("기간 시술 현황"), {}, WideReport(wide));
        const QString path = m_dir.filePath(QStringLiteral("wide%1.pdf").arg(wide));
        QVERIFY(report.writePdf(path).ok());
        const QList<PdfWord> words = PdfWords(path);
        double right = 0;
        for (const PdfWord& word : words) {
            // No word may contain an ellipsis, since that would mean a cell was cut short. The
            // rightmost word edge tells the page width.
            QVERIFY2(!word.text.contains(QChar(0x2026)), qPrintable(word.text));
            right = qMax(right, word.box.right());
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < columns; ++c) {
                const QString value = NumberMask::format(1000000.0 * (r + 1) + c * 1111, ",0;-,0");
                QVERIFY2(FindPdfWord(words, value), qPrintable(value));
            }
        QVERIFY(FindPdfWord(words, QStringLiteral("카드시술%1").arg(columns - 1)));
        QCOMPARE(right > 210, landscape); // an A4 page is 210 mm wide upright
    }

    void gridPrintoutRunsOverPagesWithNumbers()
    {
        FixedTableModel model({QStringLiteral("성명"), QStringLiteral("예약일"), QStringLiteral("금액")});
        const int rows = 100;
        for (int r = 0; r < rows; ++r)
            model.addRow({{QStringLiteral("고객%1").arg(r)},
                          {QStringLiteral("2026-12-15")},
                          {NumberMask::format(r * 1000.0, ",0;-,0"), r * 1000.0}});
        // One hundred rows must produce exactly one detail each and run over exactly three pages.
        const ReportDocument report = GridReport::build(ExportSource(model), QStringLiteral("예약자 명단"),
                                                        {QStringLiteral("출력일 : 2026-12-15")});
        QCOMPARE(report.detailCount(), rows);
        const QString path = m_dir.filePath(QStringLiteral("grid.pdf"));
        QVERIFY(report.writePdf(path).ok());
        const QString text = PdfText(path);
        QVERIFY(text.contains(QStringLiteral("예약자 명단")));
        QVERIFY(text.contains(QStringLiteral("고객0")));
        QVERIFY(text.contains(QStringLiteral("고객99")));
        QVERIFY(text.contains(QStringLiteral("99,000")));
        QVERIFY(text.contains(QStringLiteral("Page. 1")));
        QVERIFY(text.contains(QStringLiteral("Page. 3")));
        QVERIFY(!text.contains(QStringLiteral("Page. 4")));
        // Column headings start every page, the title only the first.
        QCOMPARE(text.count(QStringLiteral("예약일")), 3);
        QCOMPARE(text.count(QStringLiteral("예약자 명단")), 1);
    }

    void unwritablePdfNamesTheFile()
    {
        ReportDocument report;
        report.setTitle(QStringLiteral("제목"));
        const QString path = m_dir.filePath(QStringLiteral("없는 폴더/보고서.pdf"));
        const Status written = report.writePdf(path);
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains(path), qPrintable(written.error()));
        // Nothing may be created when the folder is missing.
        QVERIFY(!QFile::exists(path));
    }

private:
    QTemporaryDir m_dir;
};

// Unlike the other two test programs, this one runs under a full application object rather than a
// GUI-less one.
QTEST_MAIN(TestReportDocument)
#include "TestReportDocument.moc"
