/*
 * Builds data folders and a settings file in the form older installations left them, for import
 * tests. Each table helper writes its tables through ParadoxWriter::write and joins the results
 * with &&, so the first table that fails ends the chain and the later ones are never written.
 * Index files are written as raw bytes beside the tables, not through pxlib.
 */
#include "LegacyDataFolder.h"

#include "common/Cp949.h"

#include <QDir>
#include <QFile>

namespace {

using F = ParadoxWriter;

// True only when the file opens for writing and every byte is written. An existing file is
// truncated.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The Janpay column is the running balance of the rows: 50000, then 50000 - 12500.5 = 37499.5,
// then 37499.5 + 30000 = 67499.5. The half won shows up in the expected totals.
bool account(const QDir& dir)
{
    return F::write(dir.filePath("Account.DB"),
                    {F::autoInc("No"), F::alpha("GDate", 10), F::alpha("GaejungCode", 4),
                     F::alpha("GaejungName", 30), F::alpha("InOutText", 30), F::number("Inpay"),
                     F::number("Outpay"), F::number("Janpay")},
                    {{1, "2010-03-02", "0001", "매출", "현금 매출", 50000.0, 0.0, 50000.0},
                     {2, "2010-03-02", "0002", "재료비", "파마약 구입", 0.0, 12500.5, 37499.5},
                     {3, "2010-03-03", "0001", "매출", "카드 매출", 30000.0, 0.0, 67499.5}})
        && writeFile(dir.filePath("Account.PX"), QByteArray(2048, '\x01'))
        && writeFile(dir.filePath("Account.YG0"), QByteArray(2048, '\x02'));
}

// GoMast has 23 fixed fields, then cnt1 to cnt10, then a memo, 34 fields in all. The row lambda
// must give its values in this order.
bool goMast(const QDir& dir)
{
    QList<F::Field> fields{F::autoInc("No"),          F::alpha("Gono", 8),    F::alpha("Name", 30),
                           F::alpha("Tel", 15),       F::alpha("Tel2", 15),   F::alpha("Hp", 15),
                           F::alpha("Zipcode", 7),    F::alpha("Addr1", 40),  F::alpha("Addr2", 40),
                           F::alpha("Email", 40),     F::longInt("IssueCnt"), F::number("Incount"),
                           F::number("Amount"),       F::number("Point"),     F::alpha("Birthday", 10),
                           F::alpha("yBirthday", 10), F::alpha("bEm", 2),     F::alpha("Marryday", 10),
                           F::alpha("yMarryday", 10), F::alpha("mEm", 2),     F::alpha("RegistryDay", 10),
                           F::alpha("LastVisit", 10), F::alpha("Damdang", 20)};
    // The names come out as cnt1 to cnt10. The row lambda fills the same ten slots.
    for (int i = 1; i <= 10; ++i)
        fields << F::longInt("cnt" + QByteArray::number(i));
    // A memo of 30 bytes in the record: 40 bytes in all, with the 10-byte pointer part behind the
    // text.
    fields << F::memo("Memo", 30);
    // Point is amount / 20. For example, 150000 gives 7500 and 42000.5 gives 2100.025. Of the ten
    // counters, only cnt3 gets a value other than 0.
    auto row = [](int no, const char* gono, const char* name, double amount, const char* memo, int cnt3) {
        QVariantList r{no,
                       gono,
                       name,
                       "02-123-4567",
                       {},
                       "010-1234-5678",
                       "135-080",
                       "서울시 강남구",
                       "역삼동 1-1",
                       {},
                       1,
                       3.0,
                       amount,
                       amount / 20,
                       "1970-05-01",
                       "2010-05-01",
                       "양",
                       {},
                       {},
                       {},
                       "2009-01-02",
                       "2010-03-02",
                       "이미용"};
        for (int i = 1; i <= 10; ++i)
            r << (i == 3 ? cnt3 : 0);
        // A null memo becomes an invalid QVariant, which ParadoxWriter leaves empty, so the second
        // customer has no memo at all.
        r << (memo ? QVariant(QString::fromUtf8(memo)) : QVariant());
        return r;
    };
    // The row numbers 1, 2 and 5 leave a gap in No. The index files are named in two different
    // letter cases.
    return F::write(dir.filePath("GoMast.DB"), fields,
                    {row(1, "00001", "김영희", 150000, "단골 손님, 커피", 2),
                     row(2, "00002", "박철수", 0, nullptr, 0),
                     row(5, "00005", "Lee Mina", 42000.5, "memo", 1)})
        && writeFile(dir.filePath("GoMast.PX"), QByteArray(2048, '\x03'))
        && writeFile(dir.filePath("GOMAST.XG0"), QByteArray(2048, '\x04'));
}

// Two visits that share the same Gjong value. The first has a remark and no card company; the
// second has a card company and no remark.
bool inout(const QDir& dir)
{
    return F::write(dir.filePath("Inout.DB"),
                    {F::autoInc("No"), F::alpha("Gono", 16), F::alpha("Name", 20), F::alpha("Gjong", 10),
                     F::alpha("GDate", 10), F::alpha("GTime", 8), F::alpha("GWeek", 8), F::alpha("GMonth", 8),
                     F::alpha("HairGubun", 20), F::alpha("HairStyle", 20), F::number("Pay"),
                     F::number("Point"), F::alpha("paygubun", 16), F::alpha("CardSa", 16),
                     F::alpha("Damdang", 16), F::alpha("bigo", 50), F::alpha("CntFlag", 2)},
                    {{1,
                      "00001",
                      "김영희",
                      "시술",
                      "2010-03-02",
                      "14:05",
                      "화",
                      "2010-03",
                      "퍼머",
                      "디지털",
                      80000.0,
                      4000.0,
                      "현금",
                      {},
                      "이미용",
                      "첫 방문",
                      "3"},
                     {2,
                      "00005",
                      "Lee Mina",
                      "시술",
                      "2010-03-03",
                      "10:30",
                      "수",
                      "2010-03",
                      "컷",
                      "여자컷",
                      15000.0,
                      750.0,
                      "카드",
                      "국민카드",
                      "이미용",
                      {},
                      "1"}});
}

// Writes seven smaller tables in a row: Damdang, Setup, temp.db, Emoticon, ZIPCODE.DB, UserList
// and Perm.
bool small(const QDir& dir)
{
    // Invalid values ({}) in these rows leave those fields empty.
    return F::write(dir.filePath("Damdang.DB"),
                    {F::autoInc("No"), F::alpha("Code", 4), F::alpha("Name", 20), F::alpha("Tel", 20),
                     F::alpha("Hp", 20), F::alpha("Addr1", 40), F::alpha("Addr2", 40)},
                    {{1, "0001", "이미용", {}, "010-2222-3333", "서울", {}},
                     {2, "0002", "최실장", {}, {}, {}, {}}})
        && F::write(dir.filePath("Setup.DB"),
                    {F::autoInc("No"), F::alpha("Reader", 10), F::alpha("Port", 4), F::longInt("ReadStart"),
                     F::longInt("ReadEnd"), F::number("CashRate"), F::number("CreditRate"),
                     F::number("SCashRate"), F::number("SCreditRate"), F::longInt("BirthChk"),
                     F::alpha("BackupDate", 10), F::longInt("BackupChk"), F::alpha("BackupPath", 30),
                     F::alpha("Title", 64)},
                    {{1, "NONE", "COM1", 1, 5, 7.0, 3.0, 4.0, 2.0, 3, "2010-05-01", 7, "C:\\Hanvara\\Backup",
                      "동네 미용실"}})
        && F::write(dir.filePath("temp.db"),
                    {F::alpha("Gdate", 10), F::number("cCashOutPay"), F::number("cCreditOutPay"),
                     F::number("sCashOutPay"), F::number("sCreditOutPay")},
                    {{"2010-03-02", 50000.0, 0.0, 0.0, 0.0}})
        && F::write(dir.filePath("Emoticon.DB"),
                    {F::autoInc("Num"), F::longInt("Gubun"), F::alpha("aText", 40)},
                    {{1, 1, "생일 축하드립니다! 늘 행복하세요 ^^"},
                     {2, 2, "가나다라마바사아자차카타파하가나다라마바"}})
        && F::write(dir.filePath("ZIPCODE.DB"),
                    {F::alpha("Zipcode", 7), F::alpha("Sido", 4), F::alpha("Gugun", 15), F::alpha("Dong", 25),
                     F::alpha("Bunji", 20)},
                    {{"135-080", "서울", "강남구", "역삼동", "1~100"},
                     {"100-011", "서울", "중구", "충무로1가", {}}})
        && F::write(dir.filePath("UserList.DB"),
                    {F::autoInc("Num"), F::alpha("dName", 20), F::alpha("Passwd", 20), F::alpha("Level", 10)},
                    {{1, "관리자", "a1b2c3", "제한없음"}, {2, "보조", "zz99", "기능제한"}})
        && F::write(dir.filePath("Perm.DB"), {F::autoInc("Num"), F::alpha("Perm", 40)},
                    {{1, "디지털 펌"}, {2, "셋팅 펌"}});
}

} // namespace

namespace LegacyDataFolder {

// mkpath(".") creates the folder and any missing parents. The tables follow in order, and the
// first failure stops the rest.
bool writeVersion3(const QString& dataFolder)
{
    const QDir dir(dataFolder);
    return dir.mkpath(".") && account(dir) && goMast(dir) && inout(dir) && small(dir);
}

// Only Inout.DB is written. The second row has no HairStyle.
bool writeOldInout(const QString& dataFolder)
{
    const QDir dir(dataFolder);
    return dir.mkpath(".")
        && F::write(dir.filePath("Inout.DB"),
                    {F::autoInc("No"), F::alpha("Gono", 16), F::alpha("Name", 20), F::alpha("GDate", 10),
                     F::alpha("HairStyle", 20), F::number("Pay")},
                    {{1, "00001", "김영희", "2009-12-24", "디지털", 80000.0},
                     {2, "00002", "박철수", "2009-12-26", {}, 9000.0}});
}

// Lines end in CRLF. The [CUST] section gives Columns.Count=3 but defines only Column0 and
// Column1, and [SISUL] has a non-numeric width "abc". The reader of this file meets all of these
// as they stand.
QByteArray oldSettingsFile(int version)
{
    const QString text
        = QStringLiteral("[VerInfo]\r\nVer=%1\r\n"
                         "[CUST]\r\nColumns.Count=3\r\nColumn0.Title=번호\r\nColumn0.Width=64\r\n"
                         "Column1.Title=성명\r\nColumn1.Width=120\r\nFooter=<바닥글>\r\n"
                         "[SISUL]\r\nColumn0.Title=시술일\r\nColumn0.Width=abc\r\n"
                         "[SUREM]\r\nSANGHO=동네 미용실\r\n")
              .arg(version);
    // The text goes out as CP949 bytes, not UTF-8, the way the old settings file is stored.
    return Cp949::encode(text);
}

} // namespace LegacyDataFolder
