// Times the import of an old data folder into our store, and a plain pxlib
// read of the same files for comparison.
//
//   hanvara_import_bench [customers] [visits]     (default 50000 1000000)

#include "data/ParadoxTableReader.h"
#include "maintenance/LegacyDataImport.h"
#include "support/ParadoxWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
// pxlib's header does not declare its functions extern "C" itself.
extern "C" {
#include <paradox.h>
}

namespace {

using F = ParadoxWriter;

// Fixed pools that rows index into, with no random draws, so the same counts always give the same
// files.
const QStringList familyNames{"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
const QStringList givenNames{"영희", "철수", "민준", "서연", "지우", "하은", "도윤", "수아", "예준", "지민"};
const QStringList styles{"디지털", "셋팅 퍼머", "여자컷", "남자컷", "염색", "뿌리 염색", "일반크리닉"};
// Sunday comes first because dayOfWeek() gives 1 for Monday to 7 for Sunday, and % 7 turns 7 into
// 0.
const QStringList weekdays{"일", "월", "화", "수", "목", "금", "토"};

QString gono(int n)
{
    // Zero-padded to five digits, so 42 becomes 00042; numbers above 99999 just grow wider.
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

bool writeCustomers(const QString& folder, int count)
{
    // The order of fields here fixes the order of values in every appended row.
    QList<F::Field> fields{F::autoInc("No"),         F::alpha("Gono", 8),         F::alpha("Name", 30),
                           F::alpha("Tel", 15),      F::alpha("Hp", 15),          F::alpha("Addr1", 40),
                           F::number("Incount"),     F::number("Amount"),         F::number("Point"),
                           F::alpha("Birthday", 10), F::alpha("RegistryDay", 10), F::alpha("LastVisit", 10),
                           F::alpha("Damdang", 20)};
    // Adds ten long-integer fields, cnt1 to cnt10, after the named ones.
    for (int i = 1; i <= 10; ++i)
        fields << F::longInt("cnt" + QByteArray::number(i));
    F writer;
    if (!writer.create(QDir(folder).filePath("GoMast.DB"), fields))
        return false;
    for (int n = 1; n <= count; ++n) {
        // Example: n = 23 takes familyNames[3] and givenNames[2], giving 최민준, and names repeat
        // every 100 customers. The visit count runs 1 to 30, the amount 0 to 490,000 in steps of
        // 10,000, and the points 0 to 24,500.
        QVariantList row{n,
                         gono(n),
                         familyNames.at(n % 10) + givenNames.at((n / 10) % 10),
                         "02-555-0101",
                         "010-1234-5678",
                         "서울시 강남구 역삼동",
                         double(n % 30 + 1),
                         (n % 50) * 10000.0,
                         (n % 50) * 500.0,
                         "1980-05-01",
                         "2009-01-02",
                         "2010-03-02",
                         "이미용"};
        // Each cnt field holds (n + i) % 7, a value from 0 to 6.
        for (int i = 1; i <= 10; ++i)
            row << (n + i) % 7;
        if (!writer.append(row))
            return false;
    }
    return writer.close();
}

bool writeVisits(const QString& folder, int count, int customers)
{
    F writer;
    if (!writer.create(QDir(folder).filePath("Inout.DB"),
                       {F::autoInc("No"), F::alpha("Gono", 16), F::alpha("Name", 20), F::alpha("Gjong", 10),
                        F::alpha("GDate", 10), F::alpha("GTime", 8), F::alpha("GWeek", 8),
                        F::alpha("GMonth", 8), F::alpha("HairGubun", 20), F::alpha("HairStyle", 20),
                        F::number("Pay"), F::number("Point"), F::alpha("paygubun", 16),
                        F::alpha("CardSa", 16), F::alpha("Damdang", 16), F::alpha("bigo", 50),
                        F::alpha("CntFlag", 2)}))
        return false;
    const QDate start(2005, 1, 1);
    for (int n = 1; n <= count; ++n) {
        // Visits go round the customers. With 50000 customers, visit 1 belongs to customer 2,
        // visit 49999 to customer 50000 and visit 50000 to customer 1.
        const int customer = n % customers + 1;
        // The day moves on by one per visit and wraps after 5000, so the first visit falls on the
        // day after the start.
        const QDate day = start.addDays(n % 5000);
        // Every third visit (n % 3 == 0) is paid by card and names a card company; the rest are
        // cash with a NULL company. bigo stays empty and CntFlag runs from 1 to 10.
        if (!writer.append({n,
                            gono(customer),
                            familyNames.at(customer % 10) + givenNames.at((customer / 10) % 10),
                            "시술",
                            day.toString("yyyy-MM-dd"),
                            "14:05",
                            weekdays.at(day.dayOfWeek() % 7),
                            day.toString("yyyy-MM"),
                            "퍼머",
                            styles.at(n % styles.size()),
                            30000.0 + n % 7 * 5000,
                            1500.0,
                            n % 3 ? "현금" : "카드",
                            n % 3 ? QVariant() : QVariant("국민카드"),
                            "이미용",
                            {},
                            QString::number(n % 10 + 1)}))
            return false;
    }
    return writer.close();
}

// Every record and field through pxlib, without any conversion.
qint64 rawRead(const QString& path)
{
    pxdoc_t* doc = PX_new();
    // Returns -1 when the file does not open.
    if (PX_open_file(doc, QFile::encodeName(path).constData()) < 0)
        return -1;
    const int fields = PX_get_num_fields(doc);
    const pxfield_t* f = PX_get_fields(doc);
    // One buffer of the record size is reused for every record.
    QByteArray record(PX_get_recordsize(doc), '\0');
    // The sum is printed as a check, which keeps every decoded value in use.
    qint64 sum = 0;
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        PX_get_record(doc, r, record.data());
        char* data = record.data();
        for (int i = 0; i < fields; ++i) {
            if (f[i].px_ftype == pxfAlpha) {
                char* value = nullptr;
                // pxlib allocates the decoded text, which is handed back through the document's
                // own free().
                if (PX_get_data_alpha(doc, data, f[i].px_flen, &value) > 0 && value) {
                    sum += qint64(strlen(value));
                    doc->free(doc, value);
                }
            } else if (f[i].px_ftype == pxfNumber) {
                double v = 0;
                PX_get_data_double(doc, data, f[i].px_flen, &v);
                sum += qint64(v);
            } else {
                long v = 0;
                PX_get_data_long(doc, data, f[i].px_flen, &v);
                sum += v;
            }
            // Fields lie end to end in the record, so data moves on by each field's length.
            data += f[i].px_flen;
        }
    }
    PX_close(doc);
    PX_delete(doc);
    return sum;
}

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // stdout is unbuffered, so each timing shows as soon as its step ends.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // The counts are parsed with toInt(), so a non-number gives 0.
    const int customers = argc > 1 ? QString(argv[1]).toInt() : 50000;
    const int visits = argc > 2 ? QString(argv[2]).toInt() : 1000000;
    // The temporary home and its Data folder are removed when home goes out of scope.
    QTemporaryDir home;
    const QString data = QDir(home.path()).filePath("Data");
    QDir().mkpath(data);

    QElapsedTimer timer;
    timer.start();
    // Customers are written first, then the visits that refer to their numbers.
    if (!writeCustomers(data, customers) || !writeVisits(data, visits, customers)) {
        std::fprintf(stderr, "cannot write the Paradox files\n");
        return 1;
    }
    std::printf("write Paradox files: %8.2f s (%d customers, %d visits)\n", seconds(timer), customers,
                visits);

    timer.restart();
    const qint64 check = rawRead(QDir(data).filePath("GoMast.DB")) + rawRead(QDir(data).filePath("Inout.DB"));
    const double raw = seconds(timer);
    std::printf("plain pxlib read:    %8.2f s (check %lld)\n", raw, static_cast<long long>(check));

    timer.restart();
    qint64 rows = 0;
    // Decodes through the program's own reader; one values list is reused, and a row counts only
    // when readRow() reports ok.
    for (const char* table : {"GoMast.DB", "Inout.DB"}) {
        ParadoxTableReader reader;
        if (!reader.open(QDir(data).filePath(table)))
            return 1;
        QVariantList values;
        for (int r = 0; r < reader.rowCount(); ++r)
            rows += reader.readRow(r, values).ok() ? 1 : 0;
    }
    const double decoded = seconds(timer);
    std::printf("read and decode:     %8.2f s (%lld rows)\n", decoded, static_cast<long long>(rows));

    timer.restart();
    // The home folder is passed with a trailing slash, and the data folder is passed separately.
    const Result<ParadoxImportReport> report = LegacyDataImport::run(home.path() + "/", data);
    const double imported = seconds(timer);
    if (!report) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(report.error()));
        return 1;
    }
    std::printf("import:              %8.2f s (%lld rows; goal < 60 s)\n", imported,
                static_cast<long long>(report->rowsCopied));
    // How many times longer the import takes than the plain pxlib read.
    std::printf("import / plain read: %8.1f\n", imported / raw);
    return 0;
}
