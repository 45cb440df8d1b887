#include "TableCatalogue.h"

#include "common/FilePath.h"

#include <QHash>

// Field lists, indexes and default rows of every table. Names, order, types
// and sizes match the files of older installations, so they must not change.

namespace {

FieldDef autoInc(const QString& name)
{
    return {name, FieldType::AutoIncrement, 0, {}, DisplayFormat::Plain};
}

FieldDef text(const QString& name, int size, const QString& caption = {})
{
    return {name, FieldType::Text, size, caption, DisplayFormat::Plain};
}

FieldDef integer(const QString& name, const QString& caption = {})
{
    return {name, FieldType::Integer, 0, caption, DisplayFormat::Plain};
}

FieldDef real(const QString& name, const QString& caption = {}, DisplayFormat format = DisplayFormat::Plain)
{
    return {name, FieldType::Float, 0, caption, format};
}

FieldDef money(const QString& name, const QString& caption = {})
{
    return real(name, caption, DisplayFormat::Money);
}

FieldDef blob(const QString& name, int size)
{
    return {name, FieldType::Blob, size, {}, DisplayFormat::Plain};
}

IndexDef primaryOn(const QString& field)
{
    return {QStringLiteral("PRIMARY"), {{field, false}}, true};
}

IndexDef secondary(const QString& name, const QStringList& fields)
{
    IndexDef index{name, {}, false};
    for (const QString& f : fields)
        index.parts.append({f, false});
    return index;
}

// Rows of one table: the key field in order, then the date newest first.
IndexDef newestFirst(const QString& name, const QString& keyField, const QString& dateField)
{
    return {name, {{keyField, false}, {dateField, true}}, false};
}

TableDef table(const QString& name, const QString& fileName, QList<FieldDef> fields, QList<IndexDef> indexes)
{
    TableDef t;
    t.name = name;
    t.fileName = fileName;
    t.fields = std::move(fields);
    t.indexes = std::move(indexes);
    return t;
}

TableDef account()
{
    return table("Account", "Account.DB",
                 {autoInc("Num"), text("GDate", 10), text("GaejungCode", 4), text("GaejungName", 30),
                  text("InOutText", 30), money("Inpay"), money("Outpay"), money("Janpay")},
                 {primaryOn("Num"), secondary("iGDate", {"GDate", "Num"}),
                  secondary("iGaejungcode", {"GaejungCode"})});
}

TableDef gaejung()
{
    return table("Gaejung", "Gaejung.DB",
                 {autoInc("No"), text("GaejungCode", 4, "코드"), text("GaejungName", 30, "계정명"),
                  text("InorOut", 10, "구분")},
                 {primaryOn("No"), secondary("iGaejungCode", {"GaejungCode"})});
}

TableDef company()
{
    return table("Company", "Company.DB",
                 {autoInc("Num"), text("Code", 4, "코드"), text("Sangho", 30, "상호"),
                  text("Tel", 15, "전화번호"), text("Hp", 15, "휴대폰"), text("Fax", 15, "팩스번호"),
                  text("Damdang", 20, "담당자"), text("Bank", 20, "은행/예금주"),
                  text("BankNo", 20, "계좌번호"), real("Pay", "미결제금액", DisplayFormat::MoneyHash)},
                 {primaryOn("Num"), secondary("iCode", {"Code"})});
}

TableDef import()
{
    return table("Import", "Import.DB",
                 {autoInc("Num"), text("Code", 4, "코드"), text("GDate", 10, "월일"),
                  text("Gubun", 4, "구분"), text("Sangpum", 40, "상품명"),
                  real("Danga", "단가", DisplayFormat::MoneyHash), integer("Qty", "수량"),
                  real("Sumpay", "합계금액", DisplayFormat::MoneyHash), text("bigo", 50, "비고")},
                 {primaryOn("Num"), newestFirst("ICode_GDATE", "Code", "GDate")});
}

TableDef goMast()
{
    QList<FieldDef> fields{
        autoInc("No"),
        text("Gono", 8, "번호"),
        text("Name", 30, "성명"),
        text("gLevel", 10, "등급"),
        text("Tel", 15, "전화"),
        text("Tel2", 15, "직장전화"),
        text("Hp", 15, "이동전화"),
        text("Zipcode", 7, "우편번호"),
        text("Addr1", 40, "주소1"),
        text("Addr2", 40, "주소2"),
        text("Email", 40, "이메일"),
        integer("IssueCnt", "발급횟수"),
        real("Incount", "방문"),
        money("Amount", "매출금액"),
        money("Point", "작립금액"),
        text("Birthday", 10, "생일"),
        text("yBirthday", 10, "올해생일"),
        text("bEm", 2, "양음"),
        text("Marryday", 10),
        text("yMarryday", 10),
        text("mEm", 2),
        text("RegistryDay", 10, "등록일"),
        text("LastVisit", 10, "방문일"),
        text("Damdang", 20, "디자이너"),
        text("Dmyn", 8, "발송"),
    };
    for (int i = 1; i <= 10; ++i)
        fields.append(integer(QStringLiteral("cnt%1").arg(i)));
    fields.append(blob("Memo", 10));
    fields.append(text("Imgpath", 255));
    // "윤" when the lunar birthday or anniversary lies in a leap month.
    fields.append(text("bYun", 2));
    fields.append(text("mYun", 2));

    // Customer numbers are unique: two copies of the program on one store
    // cannot both register the same number.
    IndexDef uniqueNumber = secondary("uGono", {"Gono"});
    uniqueNumber.unique = true;
    TableDef t
        = table("GoMast", "GoMast.DB", fields,
                {primaryOn("No"), secondary("igono", {"Gono"}), secondary("IName", {"Name"}), uniqueNumber});
    t.tracksCreation = true;
    return t;
}

TableDef goMast2()
{
    return table("Gomast2", "Gomast2.DB",
                 {autoInc("No"), text("Gono", 8), text("Name2", 30, "가족명"), text("Tel2", 15, "직장전화"),
                  text("Hp", 15, "이동전화"), text("Relation", 15, "관계"), text("Birthday", 10, "생일"),
                  text("yBirthday", 10, "올해생일"), text("bEm", 2, "양음"), text("bYun", 2)},
                 {primaryOn("No"), secondary("igono", {"Gono"})});
}

TableDef inout()
{
    TableDef t = table(
        "Inout", "Inout.DB",
        {autoInc("No"), text("Gono", 16), text("Name", 20, "방문자"), text("Gjong", 10, "구분"),
         text("GDate", 10, "시술일"), text("GTime", 8, "시간"), text("GWeek", 8, "요일"), text("GMonth", 8),
         text("HairGubun", 20), text("HairStyle", 20, "시술명"), money("Pay", "금액"),
         money("Point", "적립금액"), text("paygubun", 16, "입금구분"), text("CardSa", 16, "카드사"),
         text("Damdang", 16, "디자이너"), text("bigo", 50, "비고"), text("CntFlag", 2)},
        // IGDATE: the analyses over a period read a period's rows by day.
        {primaryOn("No"), newestFirst("IGONO_GDATE", "Gono", "GDate"), secondary("IGDATE", {"GDate"})});
    t.tracksCreation = true;
    return t;
}

TableDef sales()
{
    return table(
        "Sales", "Sales.DB",
        {autoInc("No"), text("Gono", 8), text("Name", 20, "방문명"), text("Gdate", 10, "월일"),
         text("GMonth", 10), text("GTime", 10, "시간"), text("Gweek", 10, "요일"),
         text("Sangpum", 30, "상품명"), money("OutPay", "판매금액"), money("InPay", "입금액"),
         money("UsePoint", "포인트"), text("Paygubun", 10, "입금구분"), text("CardSa", 20, "카드사"),
         text("Damdang", 20, "담당자")},
        {primaryOn("No"), newestFirst("IGONO_GDATE", "Gono", "Gdate"), secondary("IGDATE", {"Gdate"})});
}

TableDef damdang()
{
    TableDef t = table("Damdang", "Damdang.DB",
                       {autoInc("No"), text("Code", 4, "코드"), text("Name", 20, "성명"),
                        text("Tel", 20, "전화번호"), text("Hp", 20, "이동전화"), text("Addr1", 40, "주소1"),
                        text("Addr2", 40, "주소2"), integer("aKey")},
                       {primaryOn("No")});
    t.tracksCreation = true;
    return t;
}

TableDef worktime()
{
    return table("Worktime", "Worktime.DB",
                 {autoInc("Num"), text("Code", 4), text("Gdate", 10, "월일"), text("Gweek", 2, "요일"),
                  text("GMonth", 4), text("InTime", 20, "출근시간"), text("OutTime", 20, "퇴근시간"),
                  real("WorkTime", {}, DisplayFormat::Hours),
                  real("Workhour", "근무시간", DisplayFormat::Hours)},
                 {primaryOn("Num"), newestFirst("ICode_GDATE", "Code", "Gdate")});
}

TableDef userList()
{
    return table("UserList", "UserList.DB",
                 // PwReset 1: the user signs in with a password set for them (an
                 // imported user) and must choose their own first.
                 {autoInc("Num"), text("dName", 20, "성명"), text("Passwd", 128),
                  text("Level", 10, "사용권한"), integer("PwReset")},
                 {primaryOn("Num")});
}

TableDef zipcode()
{
    return table("Zipcode", "Zipcode.db",
                 {autoInc("Num"), text("Zipcode", 7), text("Sido", 4), text("Gugun", 15), text("Dong", 25),
                  text("Ri", 30), text("Bunji", 20, "번지"), text("iland", 30, "도서"),
                  text("abulk", 30, "대량발송처")},
                 {primaryOn("Num"), secondary("Idong", {"Dong"})});
}

// The accrual rates: treatments then product sales, each for the levels
// "실버", "골드" and "VIP", each level as cash, card, other.
QStringList setupRateFields()
{
    QStringList names;
    for (const QString& prefix : {QString(), QStringLiteral("S")}) {
        for (const QString& level : {QString(), QStringLiteral("1"), QStringLiteral("2")}) {
            for (const char* kind : {"Cash", "Credit", "Etc"})
                names << prefix + QLatin1String(kind) + QStringLiteral("Rate") + level;
        }
    }
    return names;
}

QList<QVariantMap> setupDefaults(const CreationContext& context)
{
    QVariantMap row{
        {"Reader", QStringLiteral("NONE")},
        {"Port", QStringLiteral("NONE")},
        {"ReadStart", 1},
        {"ReadEnd", 5},
        {"BirthChk", 1},
        {"BackupDate", context.today.toString(QStringLiteral("yyyy-MM-dd"))},
        {"BackupChk", 0},
        {"BackupPath", FilePath::join(context.programFolder, QStringLiteral("Backup"))},
        {"Title", QString()},
        {"LunarCalc", 0},
    };
    const QStringList rates = setupRateFields();
    for (int i = 0; i < rates.size(); ++i)
        row.insert(rates.at(i), i % 3 == 0 ? 10.0 : 5.0);
    return {row};
}

TableDef setup()
{
    QList<FieldDef> fields{autoInc("No"), text("Reader", 10), text("Port", 4), integer("ReadStart"),
                           integer("ReadEnd")};
    for (const QString& rate : setupRateFields())
        fields.append(real(rate));
    fields << integer("BirthChk") << text("BackupDate", 10) << integer("BackupChk") << text("BackupPath", 255)
           << text("Title", 64)
           // How lunar dates are reckoned: 0 the official table, 1 the astronomical model.
           << integer("LunarCalc");

    TableDef t = table("Setup", "Setup.DB", fields, {});
    t.defaultRows = setupDefaults;
    t.tracksCreation = true;
    return t;
}

// A treatment menu: a counter and one text field named like the table.
TableDef menu(const QString& name, const QStringList& items)
{
    TableDef t
        = table(name, name + QStringLiteral(".DB"), {autoInc("Num"), text(name, 40)}, {primaryOn("Num")});
    t.defaultRows = [name, items](const CreationContext&) {
        QList<QVariantMap> rows;
        for (const QString& item : items)
            rows.append(QVariantMap{{name, item}});
        return rows;
    };
    return t;
}

QList<TableDef> menus()
{
    return {
        menu("Perm",
             {"롤 스트레이트", "스트레이트", "매직 스트레이트", "웨이브 트위스트", "셋팅 퍼머",
              "웨이브 다이렉트", "아이롱 퍼머", "일반 퍼머", "세라마이드", "디지털", "텍스쳐", "직 퍼머",
              "불륨 매직"}),
        menu("Dye",
             {"염색", "탈색", "염색 하이라이트", "브릿지 하이라이트", "헤나 천연 염색", "뿌리 염색",
              "오징어 먹물"}),
        menu("Coating", {"일반코딩", "매니큐어", "헤나왁스", "왁스 매니큐어"}),
        menu("Clinic", {"일반크리닉", "세라마이드", "아쿠아", "두피", "엠풀"}),
        menu("Cut", {"남자컷", "여자컷", "학생컷"}),
        menu("dry", {"웨이브", "매직"}),
    };
}

TableDef emoticon()
{
    return table("Emoticon", "Emoticon.DB", {autoInc("Num"), integer("Gubun"), text("aText", 90)},
                 {primaryOn("Num")});
}

TableDef user()
{
    return table("User", "User.DB",
                 {autoInc("No"), text("Sangho", 40), text("SaNo", 12), text("Uptae", 30), text("Jongmok", 30),
                  text("Name", 10), text("Post", 7), text("Juso1", 40), text("Juso2", 40), text("Juso", 26),
                  text("Tel", 14), text("Fax", 14)},
                 {});
}

TableDef yeyak()
{
    return table("Yeyak", "Yeyak.DB",
                 {autoInc("No"), text("Name", 20, "성명"), text("Tel", 20, "전화번호"),
                  text("Handphone", 20, "이동전화"), text("GDate", 10, "접수일"),
                  text("ClinicName", 30, "시술명"), text("Damdang", 10, "담당자"),
                  text("YDate", 10, "예약일"), text("YTime", 10, "예약시간"), text("YWeek", 10, "요일"),
                  text("Bigo", 30, "비고")},
                 {primaryOn("No")});
}

TableDef temp()
{
    TableDef t = table("Temp", "Temp.db",
                       {text("Gdate", 10), real("cCashOutPay"), real("cCreditOutPay"), real("cEtcOutPay"),
                        real("sCashOutPay"), real("sCreditOutPay"), real("sEtcOutPay")},
                       {{QStringLiteral("IGdate"), {{QStringLiteral("Gdate"), false}}, true}});
    t.tracksCreation = true;
    return t;
}

// The rules of the automatic reminders: one row per kind ("예약", "생일",
// "재방문"). Lead and LeadUnit ("시간" or "일"): how long before a
// reservation its reminder goes; FixedDays: when a customer with fewer than
// three visits of a category is due back.
TableDef alarmRule()
{
    return table("AlarmRule", "AlarmRule.DB",
                 {autoInc("Num"), text("Kind", 10, "종류"), integer("Onoff", "사용"),
                  text("Channel", 10, "발송"), integer("Lead"), text("LeadUnit", 4), integer("FixedDays"),
                  text("Template", 400, "문구")},
                 {primaryOn("Num")});
}

// The messages the reminders queue, sent from here by the program or the
// command-line tool. ReasonKey names why a message exists (the reservation
// and its time, the birthday's year, the visit a customer is due after) and
// is unique, so one reason is queued once, whoever queues it.
TableDef outbox()
{
    IndexDef uniqueReason = secondary("uReasonKey", {"ReasonKey"});
    uniqueReason.unique = true;
    return table("Outbox", "Outbox.DB",
                 {autoInc("Num"), text("Gono", 8, "번호"), text("Name", 30, "성명"), text("Kind", 10, "종류"),
                  text("ReasonKey", 80), text("Channel", 10, "발송"), text("Address", 60, "수신"),
                  text("Body", 1000, "내용"), text("State", 8, "상태"), integer("Tries", "시도"),
                  text("LastError", 200, "결과"), text("Created", 19, "등록"), text("NextTry", 19),
                  text("ClaimedBy", 60), text("ClaimedAt", 19), text("SentAt", 19, "발송시각"),
                  integer("YeyakNo")},
                 {primaryOn("Num"), uniqueReason, secondary("iState", {"State", "NextTry"}),
                  secondary("iOutboxGono", {"Gono"})});
}

// The takings kept by day (DailyTotals): one row for each day, month as the
// rows give it, kind of total and item, with the count of rows and their
// amount. The key is unique, so a total is added to by an upsert.
TableDef dayTotal()
{
    IndexDef key{QStringLiteral("PRIMARY"), {}, true};
    for (const char* part : {"GDate", "GMonth", "Source", "Item"})
        key.parts.append({QLatin1String(part), false});
    TableDef t = table("DayTotal", "DayTotal.DB",
                       {text("GDate", 10), text("GMonth", 10), text("Source", 2), text("Item", 20),
                        integer("Cnt"), real("Amount", {}, DisplayFormat::Money)},
                       {key});
    t.tracksCreation = true;
    return t;
}

// Prepaid packages. PkgKind: what the salon sells, an amount ("금액": pay
// Price, spend Value) or a count of treatments ("횟수": Value visits of one
// category, CntFlag, or of one menu item, HairStyle), valid Months after the
// sale (0: no end).
TableDef pkgKind()
{
    return table("PkgKind", "PkgKind.DB",
                 {autoInc("Num"), text("KindName", 30, "정액권 종류"), text("Unit", 4, "구분"),
                  money("Price", "판매가"), money("Value", "충전"), integer("Months", "유효기간(월)"),
                  text("CntFlag", 2), text("HairStyle", 20, "시술명")},
                 {primaryOn("Num")});
}

// A package sold to a customer: what was paid for it, what it held and what
// is left (Balance, an amount or a count), from StartDate to EndDate (empty:
// no end). State "사용" while it can be spent, "환불" or "양도" after.
TableDef package()
{
    return table("Package", "Package.DB",
                 {autoInc("Num"), text("Gono", 16, "번호"), text("Name", 30, "성명"), integer("KindNo"),
                  text("KindName", 30, "정액권"), text("Unit", 4, "구분"), money("Price", "판매가"),
                  money("Total", "충전"), money("Balance", "잔액"), text("StartDate", 10, "시작일"),
                  text("EndDate", 10, "만료일"), text("CntFlag", 2), text("HairStyle", 20, "시술명"),
                  text("State", 6, "상태"), integer("SaleNo")},
                 {primaryOn("Num"), newestFirst("iPackageGono", "Gono", "StartDate")});
}

// Every change of a package's balance, signed as it moved the balance:
// "판매" and "양수" add, "사용", "환불" and "양도" take away, "취소" gives a
// cancelled visit's use back. VisitNo and SaleNo name the row it came with.
TableDef pkgUse()
{
    return table("PkgUse", "PkgUse.DB",
                 {autoInc("Num"), integer("PackageNo"), text("Gono", 16, "번호"), text("GDate", 10, "일자"),
                  text("Kind", 6, "구분"), money("Amount", "증감"), integer("VisitNo"), integer("SaleNo"),
                  text("Bigo", 50, "비고")},
                 {primaryOn("Num"), newestFirst("iPkgUseGono", "Gono", "GDate"),
                  secondary("iPkgUsePackage", {"PackageNo"}), secondary("iPkgUseVisit", {"VisitNo"}),
                  secondary("iPkgUseDate", {"GDate"})});
}

// The colour formula of a visit: its lines in order (product, shade, grams,
// developer and its strength, processing minutes, a note). InoutNo is the
// visit's counter; Gono and GDate repeat the visit's, so that a customer's
// last formula is found without the visit table.
TableDef formula()
{
    return table("Formula", "Formula.DB",
                 {autoInc("Num"), integer("InoutNo"), text("Gono", 16, "번호"), text("GDate", 10, "시술일"),
                  integer("LineNo", "순번"), text("Product", 40, "제품"), text("Shade", 20, "색상"),
                  real("Grams", "그램"), text("Developer", 30, "산화제"), real("DevPct", "산화제%"),
                  integer("Minutes", "방치(분)"), text("Note", 60, "메모")},
                 {primaryOn("Num"), secondary("iFormulaVisit", {"InoutNo", "LineNo"}),
                  newestFirst("iFormulaGono", "Gono", "GDate")});
}

// The treatment categories whose visits carry a formula besides 염색, by
// number (CntFlag); one row each.
TableDef colorCategory()
{
    IndexDef uniqueCategory = secondary("uColorCntFlag", {"CntFlag"});
    uniqueCategory.unique = true;
    return table("ColorCategory", "ColorCategory.DB", {autoInc("Num"), integer("CntFlag", "구분")},
                 {primaryOn("Num"), uniqueCategory});
}

// A customer's photos beyond the main one (GoMast's Imgpath): the day taken,
// before or after the treatment ("시술전", "시술후"), the visit it belongs
// to (0: none) and the file's bare name in the photo folder.
TableDef goPhoto()
{
    return table("GoPhoto", "GoPhoto.DB",
                 {autoInc("Num"), text("Gono", 16, "번호"), integer("InoutNo"), text("GDate", 10, "촬영일"),
                  text("Kind", 8, "구분"), text("FileName", 60, "파일")},
                 {primaryOn("Num"), newestFirst("iPhotoGono", "Gono", "GDate")});
}

// What staff call each table, for messages about its files.
QString titleOf(const QString& table)
{
    static const QHash<QString, QString> titles{
        {"Account", "현금 출납부"}, {"Gaejung", "계정 과목"},
        {"Company", "거래처"},      {"Import", "상품 매입"},
        {"GoMast", "고객"},         {"Gomast2", "가족"},
        {"Inout", "시술 내역"},     {"Sales", "상품 판매"},
        {"Damdang", "디자이너"},    {"Worktime", "출퇴근"},
        {"UserList", "사용자"},     {"Zipcode", "우편번호"},
        {"Setup", "기초 설정"},     {"Perm", "퍼머 메뉴"},
        {"Dye", "염색 메뉴"},       {"Coating", "코팅 메뉴"},
        {"Clinic", "크리닉 메뉴"},  {"Cut", "커트 메뉴"},
        {"dry", "드라이 메뉴"},     {"Emoticon", "메세지 모음"},
        {"User", "상호 정보"},      {"Yeyak", "예약"},
        {"Temp", "일일 매출 집계"}, {"AlarmRule", "자동 알림"},
        {"Outbox", "발송함"},       {"DayTotal", "일별 매출 합계"},
        {"PkgKind", "정액권 종류"}, {"Package", "정액권"},
        {"PkgUse", "정액권 사용"},
        {"Formula", "염색 처방"},   {"ColorCategory", "처방 구분"},
        {"GoPhoto", "고객 사진"},
    };
    return titles.value(table, table);
}

QList<TableDef> buildCatalogue()
{
    QList<TableDef> all{account(), gaejung(), company(),  import(),   goMast(),  goMast2(), inout(),
                        sales(),   damdang(), worktime(), userList(), zipcode(), setup()};
    all << menus() << emoticon() << user() << yeyak() << temp() << alarmRule() << outbox() << dayTotal()
        << pkgKind() << package() << pkgUse() << formula() << colorCategory() << goPhoto();
    for (TableDef& t : all)
        t.title = titleOf(t.name);
    return all;
}

} // namespace

const QList<TableDef>& TableCatalogue::tables()
{
    static const QList<TableDef> all = buildCatalogue();
    return all;
}

const TableDef* TableCatalogue::find(const QString& tableName)
{
    for (const TableDef& t : tables()) {
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const TableDef& TableCatalogue::get(const QString& tableName)
{
    const TableDef* t = find(tableName);
    Q_ASSERT_X(t, "TableCatalogue::get", qPrintable(tableName));
    return *t;
}
