/*
 * Exercises GridExport::write and the ExportKinds naming helpers over a small FixedTableModel, one
 * test per output kind. Each file is read back with a small decoder of its own: text and CSV by
 * splitting lines, HTML with a cell regex, RTF through rtfText, XLS through freexl and XLSX
 * through libzip. Before each test, init builds a fresh three-column model whose rows hold commas,
 * quotes, a line break, HTML metacharacters, cells that begin like formulas and an empty number
 * cell. Further tests cover XLS overflow onto a second sheet, failure messages for an unwritable
 * path, file modes under the umask, and rewriting without leftover files.
 */
#include "common/ErrorDetails.h"
#include "common/UserFiles.h"
#include "output/ExportSource.h"
#include "output/GridExport.h"
#include "support/FixedTableModel.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <freexl.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

using Cell = FixedTableModel::Cell;

// Captions, then rows with the awkward values every kind must survive.
void fillCustomers(FixedTableModel& model)
{
    // Each cell is {shown text, stored value}; a cell given only text has no stored number, so
    // exports must fall back to its text.
    model.addRow({{QStringLiteral("김미용")},
                  {QStringLiteral("12,000"), 12000.0},
                  {QStringLiteral("말\"씀\", 그리고\n다음 줄")}});
    // Together with "+82 10", "@sum …" and "-5" below, this row starts cells with characters a
    // spreadsheet would read as a formula; the CSV test expects each of them prefixed with an
    // apostrophe.
    model.addRow({{QStringLiteral("=HYPERLINK(\"x\")")},
                  {QStringLiteral("-1,500"), -1500.0},
                  {QStringLiteral("<b> & 'a'")}});
    model.addRow(
        {{QStringLiteral("+82 10")}, {QStringLiteral("3.25"), 3.25}, {QStringLiteral("@sum {x} \\y")}});
    // The amount here is shown empty but stores 0.0, so kinds that write stored numbers must write
    // "0" for it.
    model.addRow({{QStringLiteral("-5")}, {QString(), QVariant(0.0)}, {QString()}});
}

mode_t modeOf(const QString& path)
{
    struct stat info = {};
    // Only the permission bits are returned, and a failed stat also gives 0.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

QString readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file reads as an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray zipEntry(const QString& path, const char* entry)
{
    int err = 0;
    // Reads one archive entry whole in 64 KiB chunks. A missing archive or entry gives an empty
    // array, which callers treat as absent, and a read error ends the loop with whatever was read
    // so far.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!archive)
        return {};
    QByteArray content;
    if (zip_file_t* file = zip_fopen(archive, entry, 0)) {
        char buffer[65536];
        zip_int64_t n;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, int(n));
        zip_fclose(file);
    }
    zip_close(archive);
    return content;
}

// The text of an RTF document as a reader shows it: escapes decoded,
// control words dropped.
QString rtfText(const QByteArray& rtf)
{
    QString text;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        // Group braces and raw line breaks carry no text, and any other byte that is not a
        // backslash is taken as Latin-1.
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            text += QLatin1Char(c);
            continue;
        }
        const char next = rtf.at(i + 1);
        if (next == '\\' || next == '{' || next == '}') {
            text += QLatin1Char(next);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < rtf.size() && std::isalpha(uchar(rtf.at(end))))
            ++end;
        const QByteArray word = rtf.mid(i + 1, end - i - 1);
        qsizetype numberEnd = end;
        while (numberEnd < rtf.size() && (rtf.at(numberEnd) == '-' || std::isdigit(uchar(rtf.at(numberEnd)))))
            ++numberEnd;
        const int number = rtf.mid(end, numberEnd - end).toInt();
        if (word == "u") {
            text += QChar(ushort(qint16(number)));
            i = numberEnd; // skips the '?' fallback
            continue;
        }
        // Cell ends become "|" and line breaks inside a cell become "\n", so a table reads as
        // pipe-separated text; every other control word is dropped.
        if (word == "cell")
            text += QLatin1Char('|');
        else if (word == "line")
            text += QLatin1Char('\n');
        // One space after a control word is its delimiter and belongs to it. Leaving i on that
        // space, or on the last digit or letter otherwise, lets the loop's ++i land on the next
        // real character.
        i = numberEnd < rtf.size() && rtf.at(numberEnd) == ' ' ? numberEnd : numberEnd - 1;
    }
    return text;
}

// The cells of the first row under the captions, read back from a file of
// the kind as a reader of that kind would see them.
QStringList firstRowCells(const QString& path, ExportKind kind, int columns)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    switch (kind) {
    case ExportKind::Text:
        return QString::fromUtf8(bytes).split(QStringLiteral("\r\n")).value(1).split(QLatin1Char('\t'));
    case ExportKind::Csv: {
        QStringList cells{QString()};
        bool quoted = false;
        // The 3-byte UTF-8 byte order mark is skipped first. Each quote toggles quoting and is
        // itself dropped, so commas inside quotes stay in the cell.
        const QString line = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n")).value(1);
        for (QChar c : line) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted)
                cells << QString();
            else
                cells.last() += c;
        }
        return cells;
    }
    case ExportKind::Html: {
        QStringList cells;
        // Captions are written as th, so the first `columns` td matches are the first data row.
        static const QRegularExpression cell(QStringLiteral("<td[^>]*>([^<]*)</td>"));
        for (const auto& match : cell.globalMatch(QString::fromUtf8(bytes)))
            cells << match.captured(1);
        return cells.mid(0, columns);
    }
    case ExportKind::Rtf:
        // After splitting on the cell markers, the first `columns` pieces are the captions and the
        // next `columns` pieces are the first data row.
        return rtfText(bytes).split(QLatin1Char('|')).mid(columns, columns);
    default:
        return {};
    }
}

// One worksheet cell as read back. isNumber separates numeric cells from text, and blank or
// unreadable cells keep the defaults: not a number and empty text.
struct XlsCell
{
    bool isNumber = false;
    double number = 0;
    QString text;
};

// Every worksheet's cells read by freexl, sheet by sheet, row by row.
QList<QList<QList<XlsCell>>> readXls(const QString& path)
{
    QList<QList<QList<XlsCell>>> sheets;
    const void* handle = nullptr;
    // A file freexl cannot open reads as having no sheets, so the callers' size checks fail.
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK)
        return sheets;
    unsigned int sheetCount = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    for (unsigned short s = 0; s < sheetCount; ++s) {
        freexl_select_active_worksheet(handle, s);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        QList<QList<XlsCell>> sheet;
        for (unsigned int r = 0; r < rows; ++r) {
            QList<XlsCell> row;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                XlsCell cell;
                // Integer and floating cells both become numbers, inline and shared-string text
                // both become text, and any other type or a failed read leaves the default cell.
                if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK) {
                    if (value.type == FREEXL_CELL_INT) {
                        cell.isNumber = true;
                        cell.number = value.value.int_value;
                    } else if (value.type == FREEXL_CELL_DOUBLE) {
                        cell.isNumber = true;
                        cell.number = value.value.double_value;
                    } else if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) {
                        cell.text = QString::fromUtf8(value.value.text_value);
                    }
                }
                row.append(cell);
            }
            sheet.append(row);
        }
        sheets.append(sheet);
    }
    freexl_close(handle);
    return sheets;
}

} // namespace

class TestGridExport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // m_dir lives as long as the test object, so every test writes into the same folder and
        // uses its own file names.
        QVERIFY(m_dir.isValid());
        m_model = std::make_unique<FixedTableModel>(
            QStringList{QStringLiteral("성명"), QStringLiteral("금액"), QStringLiteral("비고")});
        fillCustomers(*m_model);
    }

    // fileNameFor keeps the typed name when it already ends in the kind's extension, ignoring
    // case, and otherwise appends a dot and the extension. "listhtm" is kept for HTML because only
    // the trailing characters are compared, and xls and xlsx are never mistaken for each other in
    // either direction.
    void extensionRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "예약" << int(ExportKind::Csv) << "예약.csv";
        QTest::newRow("same, other case") << "list.CSV" << int(ExportKind::Csv) << "list.CSV";
        QTest::newRow("other extension") << "list.txt" << int(ExportKind::Rtf) << "list.txt.rtf";
        QTest::newRow("last three characters only") << "listhtm" << int(ExportKind::Html) << "listhtm";
        QTest::newRow("xls is not xlsx") << "book.xls" << int(ExportKind::Xlsx) << "book.xls.xlsx";
        QTest::newRow("xlsx is not xls") << "book.xlsx" << int(ExportKind::Xls) << "book.xlsx.xls";
        QTest::newRow("text") << "a.b" << int(ExportKind::Text) << "a.b.txt";
    }

    void extensionRule()
    {
        QFETCH(QString, typed);
        QFETCH(int, kind);
        QFETCH(QString, written);
        QCOMPARE(ExportKinds::fileNameFor(typed, ExportKind(kind)), written);
    }

    void filtersNameTheirKinds()
    {
        // There are six kinds with two namings: the default uses English filter text and the
        // Analysis naming uses Korean. Each filter text must map back to its kind under both
        // namings, and an upper-case extension must still give the kind back.
        const QStringList filters = ExportKinds::saveFilter().split(QStringLiteral(";;"));
        QCOMPARE(filters.size(), 6);
        QCOMPARE(filters.first(), QStringLiteral("Text files (*.txt)"));
        QCOMPARE(filters.last(), QStringLiteral("Excel 통합 문서 (*.xlsx)"));
        QCOMPARE(ExportKinds::saveFilter(ExportNaming::Analysis).split(QStringLiteral(";;")).first(),
                 QStringLiteral("텍스트 파일 (*.txt)"));
        for (ExportKind kind : ExportKinds::all()) {
            QCOMPARE(ExportKinds::kindOfFilter(ExportKinds::filterText(kind)), kind);
            QCOMPARE(ExportKinds::kindOfFilter(ExportKinds::filterText(kind, ExportNaming::Analysis)), kind);
            QCOMPARE(
                ExportKinds::kindOfFileName(QStringLiteral("x.") + ExportKinds::extension(kind).toUpper()),
                kind);
        }
    }

    void csvQuotesAndGuardsFormulas()
    {
        const QString path = m_dir.filePath(QStringLiteral("a.csv"));
        QVERIFY(GridExport::write(ExportSource(*m_model), path, ExportKind::Csv).ok());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file starts with a UTF-8 byte order mark and ends each row with CRLF. A line break
        // inside a cell stays a bare "\n" within quotes, inner quotes are doubled, and numbers are
        // the stored values, so "12,000" becomes 12000 and the empty cell storing 0.0 becomes 0.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString expected = QStringLiteral("성명,금액,비고\r\n"
                                                "김미용,12000,\"말\"\"씀\"\", 그리고\n다음 줄\"\r\n"
                                                "\"'=HYPERLINK(\"\"x\"\")\",-1500,<b> & 'a'\r\n"
                                                "'+82 10,3.25,'@sum {x} \\y\r\n"
                                                "'-5,0,\r\n");
        QCOMPARE(QString::fromUtf8(bytes.mid(3)), expected);
    }

    void numbersKeepTheirStoredValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("cells");
        // Text and CSV write the stored value in its shortest round-trip form: 1234.5 even though
        // the grid shows "1,235", and 0.1 + 0.2 as 0.30000000000000004. HTML and RTF expect the
        // stored value with thousands separators. The text-only sixth cell "1,234" passes through
        // as shown in every kind.
        const QStringList plain{"1234.5", "-1500", "0.30000000000000004", "8.5", "12345678901234", "1,234"};
        const QStringList exact{"1,234.5", "-1,500", "0.30000000000000004", "8.50", "12,345,678,901,234",
                                "1,234"};
        QTest::newRow("txt") << int(ExportKind::Text) << plain;
        QTest::newRow("csv") << int(ExportKind::Csv) << plain;
        QTest::newRow("htm") << int(ExportKind::Html) << exact;
        QTest::newRow("rtf") << int(ExportKind::Rtf) << exact;
    }

    void numbersKeepTheirStoredValue()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, cells);
        FixedTableModel model({QStringLiteral("매출액"), QStringLiteral("미수"), QStringLiteral("합계"),
                               QStringLiteral("시간"), QStringLiteral("누계"), QStringLiteral("메모")});
        model.addRow({{QStringLiteral("1,235"), 1234.5},
                      {QStringLiteral("-1,500"), -1500.0},
                      {QStringLiteral("0"), 0.1 + 0.2},
                      {QStringLiteral("8.50"), 8.5},
                      {QStringLiteral("12,345,678,901,234"), 12345678901234.0},
                      {QStringLiteral("1,234")}});
        const QString path
            = m_dir.filePath(QStringLiteral("numbers.") + ExportKinds::extension(ExportKind(kind)));
        QVERIFY(GridExport::write(ExportSource(model), path, ExportKind(kind)).ok());
        QCOMPARE(firstRowCells(path, ExportKind(kind), int(cells.size())), cells);
    }

    void textIsTabbedWithOneLinePerRow()
    {
        const QString path = m_dir.filePath(QStringLiteral("a.txt"));
        // The column list {2, 0} both picks and reorders columns. Text output replaces a cell's
        // line break with a space and adds neither quoting nor the apostrophe before formula-like
        // cells.
        QVERIFY(GridExport::write(ExportSource(*m_model, {2, 0}), path, ExportKind::Text).ok());
        const QStringList lines = readAll(path).split(QStringLiteral("\r\n"));
        // There are six pieces: the captions, four rows, and the empty remainder after the final
        // CRLF.
        QCOMPARE(lines.size(), 6); // captions, four rows, the empty rest after the last break
        QCOMPARE(lines.at(0), QStringLiteral("비고\t성명"));
        QCOMPARE(lines.at(1), QStringLiteral("말\"씀\", 그리고 다음 줄\t김미용"));
        QCOMPARE(lines.at(2), QStringLiteral("<b> & 'a'\t=HYPERLINK(\"x\")"));
    }

    void htmlEscapesEveryValue()
    {
        const QString path = m_dir.filePath(QStringLiteral("a.htm"));
        QVERIFY(GridExport::write(ExportSource(*m_model), path, ExportKind::Html).ok());
        const QString html = readAll(path);
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(QStringLiteral("<th>성명</th><th>금액</th><th>비고</th>")));
        // Every value is escaped: < > & become entities, the apostrophe becomes &#39;, quotes
        // become &quot; and a line break becomes <br>. Numeric cells are right-aligned and keep
        // the grid's shown text "-1,500".
        QVERIFY(html.contains(QStringLiteral("<td>&lt;b&gt; &amp; &#39;a&#39;</td>")));
        QVERIFY(html.contains(QStringLiteral("<td>말&quot;씀&quot;, 그리고<br>다음 줄</td>")));
        QVERIFY(html.contains(QStringLiteral("<td align=\"right\">-1,500</td>")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.trimmed().endsWith(QStringLiteral("</html>")));
    }

    void rtfKeepsHangulAsUnicodeEscapes()
    {
        const QString path = m_dir.filePath(QStringLiteral("a.rtf"));
        QVERIFY(GridExport::write(ExportSource(*m_model), path, ExportKind::Rtf).ok());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        for (char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "an RTF file is plain ASCII");
        QVERIFY(rtf.startsWith("{\\rtf1"));
        // Escaped braces are excluded from both sides, so the groups opened must equal the groups
        // closed.
        QCOMPARE(rtf.count('{'), rtf.count('}') - rtf.count("\\}") + rtf.count("\\{"));
        const QString text = rtfText(rtf);
        QVERIFY2(text.contains(QStringLiteral("성명|금액|비고|")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("김미용|12,000|말\"씀\", 그리고\n다음 줄|")));
        QVERIFY(text.contains(QStringLiteral("@sum {x} \\y|")));
    }

    void xlsReadsBackCellByCell()
    {
        // The added row has a 5000-character text cell, far longer than the others, and an amount
        // stored as the integer 1.
        m_model->addRow({{QString(5000, QChar(0xD55C))}, {QStringLiteral("1"), 1}, {QStringLiteral("끝")}});
        const QString path = m_dir.filePath(QStringLiteral("a.xls"));
        QVERIFY(GridExport::write(ExportSource(*m_model), path, ExportKind::Xls).ok());
        const auto sheets = readXls(path);
        QCOMPARE(sheets.size(), 1);
        const auto& rows = sheets.first();
        // Sheet row 0 holds the captions, so data row r is sheet row r + 1. The amount column must
        // come back as numbers equal to the stored values, including the empty-looking 0.0, and
        // the other columns as their stored text.
        QCOMPARE(rows.size(), m_model->rowCount() + 1);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(rows.at(0).at(c).text,
                     m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r = 0; r < m_model->rowCount(); ++r) {
            for (int c = 0; c < 3; ++c) {
                const XlsCell& cell = rows.at(r + 1).at(c);
                const QVariant stored = m_model->data(m_model->index(r, c), Qt::EditRole);
                if (c == 1) {
                    QVERIFY2(cell.isNumber, qPrintable(QStringLiteral("row %1").arg(r)));
                    QCOMPARE(cell.number, stored.toDouble());
                } else {
                    QVERIFY(!cell.isNumber);
                    QCOMPARE(cell.text, stored.toString());
                }
            }
        }
    }

    void xlsContinuesOnFurtherSheets()
    {
        FixedTableModel big({QStringLiteral("번호"), QStringLiteral("성명")});
        const int rows = 70000;
        for (int r = 0; r < rows; ++r)
            big.addRow({{QString::number(r), r}, {QStringLiteral("고객%1").arg(r)}});
        const QString path = m_dir.filePath(QStringLiteral("big.xls"));
        QVERIFY(GridExport::write(ExportSource(big), path, ExportKind::Xls).ok());
        const auto sheets = readXls(path);
        QCOMPARE(sheets.size(), 2);
        // The first sheet holds 65536 rows: the captions plus 65535 data rows. The second sheet
        // repeats the captions and then takes the remaining 70000 - 65535 = 4465 rows, 4466 in
        // all, ending with number 69999.
        QCOMPARE(sheets.at(0).size(), 65536);
        QCOMPARE(sheets.at(1).size(), rows - 65535 + 1);
        QCOMPARE(sheets.at(1).at(0).at(1).text, QStringLiteral("성명"));
        QCOMPARE(sheets.at(1).last().at(0).number, double(rows - 1));
        QCOMPARE(sheets.at(1).last().at(1).text, QStringLiteral("고객%1").arg(rows - 1));
        // Sheet row 40000 is data row 39999 because of the caption row.
        QCOMPARE(sheets.at(0).at(40000).at(1).text, QStringLiteral("고객39999"));
    }

    void xlsxHasNumbersAndNoFormulas()
    {
        const QString path = m_dir.filePath(QStringLiteral("a.xlsx"));
        QVERIFY(GridExport::write(ExportSource(*m_model), path, ExportKind::Xlsx).ok());
        const QString sheet = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
        const QString strings = QString::fromUtf8(zipEntry(path, "xl/sharedStrings.xml"));
        QVERIFY2(!sheet.isEmpty(), "sheet1.xml");
        // B2 and B3 are the amount cells of the first two data rows; they hold the stored numbers
        // as values with some style index.
        QVERIFY(
            sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\" s=\"\\d+\"><v>12000</v></c>"))));
        QVERIFY(
            sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B3\" s=\"\\d+\"><v>-1500</v></c>"))));
        // No cell carries a formula element, so the =HYPERLINK text stays plain text. The text may
        // sit in the shared strings or inline in the sheet, so both parts are searched and the
        // quotes are accepted escaped or raw.
        QVERIFY(!sheet.contains(QStringLiteral("<f>")));
        const QString inSheet = sheet + strings;
        QVERIFY(inSheet.contains(QStringLiteral("김미용")));
        QVERIFY(inSheet.contains(QStringLiteral("=HYPERLINK(&quot;x&quot;)"))
                || inSheet.contains(QStringLiteral("=HYPERLINK(\"x\")")));
    }

    void failureNamesTheFileAndLeavesNothing_data()
    {
        QTest::addColumn<int>("kind");
        for (ExportKind kind : ExportKinds::all())
            QTest::newRow(qPrintable(ExportKinds::extension(kind))) << int(kind);
    }

    void failureNamesTheFileAndLeavesNothing()
    {
        QFETCH(int, kind);
        // The folder does not exist, so every kind must fail.
        const QString path = m_dir.filePath(QStringLiteral("없는 폴더/목록.dat"));
        const Status written = GridExport::write(ExportSource(*m_model), path, ExportKind(kind));
        QVERIFY(!written.ok());
        // The error holds the fixed Korean sentence and the path, with the system's message kept
        // apart as details. No file may be left at the path, even partly written.
        QVERIFY2(written.error().contains(path), qPrintable(written.error()));
        QVERIFY(written.error().contains(QStringLiteral("저장하지 못했습니다")));
        // The system's own words only as details of the message.
        QVERIFY2(!ErrorDetails::details(written.error()).isEmpty(), qPrintable(written.error()));
        QCOMPARE(ErrorDetails::sentence(written.error()),
                 QStringLiteral("파일을 저장하지 못했습니다.\n") + QDir::toNativeSeparators(path));
        QVERIFY(!QFile::exists(path));
    }

    // The program's own files stay private; a file the user exports is the
    // user's document, made as the user's umask says.
    void newFilesFollowTheUsersUmask()
    {
        // Under umask 022, keepProgramFilesPrivate makes the program's own files 0600, as own.dat
        // shows, while exports come out 0666 & ~022 = 0644 in every kind.
        const mode_t before = ::umask(022);
        UserFiles::keepProgramFilesPrivate();
        QFile own(m_dir.filePath(QStringLiteral("own.dat")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.close();
        QCOMPARE(modeOf(own.fileName()), mode_t(0600));
        for (ExportKind kind : ExportKinds::all()) {
            const QString path = m_dir.filePath(QStringLiteral("shared.") + ExportKinds::extension(kind));
            QVERIFY(GridExport::write(ExportSource(*m_model), path, kind).ok());
            QCOMPARE(modeOf(path), mode_t(0644));
        }
        // Written over, a file keeps what its owner gave it.
        const QString kept = m_dir.filePath(QStringLiteral("shared.csv"));
        // An existing export that its owner narrowed to 0600 must stay 0600 after being written
        // over.
        QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(GridExport::write(ExportSource(*m_model), kept, ExportKind::Csv).ok());
        QCOMPARE(modeOf(kept), mode_t(0600));
        ::umask(before);
    }

    void rewritingKeepsNoTemporaryFiles()
    {
        // A separate folder lets the listing contain only this file. After two writes, whatever
        // was used while writing must be gone.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("again.xlsx"));
        QVERIFY(GridExport::write(ExportSource(*m_model), path, ExportKind::Xlsx).ok());
        QVERIFY(GridExport::write(ExportSource(*m_model), path, ExportKind::Xlsx).ok());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("again.xlsx")});
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FixedTableModel> m_model;
};

QTEST_GUILESS_MAIN(TestGridExport)
#include "TestGridExport.moc"
