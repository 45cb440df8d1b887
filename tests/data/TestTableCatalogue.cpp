/*
 * Checks the static table catalogue against fixed expectations. These cover the tables in creation
 * order and their file names, which tables track creation and which bring default rows, and field
 * counts. They also cover well-formed fields and indexes, which index parts sort descending, the
 * default Setup and menu rows, and lookup that ignores case. Every check reads the catalogue
 * through TableCatalogue::tables, get and find, and none needs a database.
 */
#include "data/TableCatalogue.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>

class TestTableCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void tablesInCreationOrder();
    // This supplies one row per table name and field count, and QtTest runs fieldCounts once for
    // each row.
    void fieldCounts_data();
    void fieldCounts();
    void fieldsAreWellFormed();
    void indexesReferenceFields();
    void descendingPartsAreTheDateParts();
    void setupDefaults();
    void menuDefaults_data();
    void menuDefaults();
    void findIgnoresCase();
};

void TestTableCatalogue::tablesInCreationOrder()
{
    // The list is compared as a whole, so moving a table to another position fails even when the
    // set of tables stays the same.
    const QStringList expected{"Account", "Gaejung",  "Company", "Import",   "GoMast",   "Gomast2",
                               "Inout",   "Sales",    "Damdang", "Worktime", "UserList", "Zipcode",
                               "Setup",   "Perm",     "Dye",     "Coating",  "Clinic",   "Cut",
                               "dry",     "Emoticon", "User",    "Yeyak",    "Temp",     "AlarmRule",
                               "Outbox",  "DayTotal", "PkgKind", "Package",  "PkgUse",   "Formula",
                               "ColorCategory", "GoPhoto"};
    QStringList names;
    for (const TableDef& t : TableCatalogue::tables()) {
        names << t.name;
        // completeBaseName drops every suffix, so a file named after its table with any extension
        // passes.
        QCOMPARE(QFileInfo(t.fileName).completeBaseName(), t.name);
    }
    QCOMPARE(names, expected);

    QStringList tracked;
    for (const TableDef& t : TableCatalogue::tables()) {
        if (t.tracksCreation)
            tracked << t.name;
    }
    // The comparison also fixes order, so these six must appear in this catalogue order and no
    // other table may track creation.
    QCOMPARE(tracked, (QStringList{"GoMast", "Inout", "Damdang", "Setup", "Temp", "DayTotal"}));

    QStringList withDefaults;
    for (const TableDef& t : TableCatalogue::tables()) {
        // defaultRows is a callable; a table counts here when it is set.
        if (t.defaultRows)
            withDefaults << t.name;
    }
    QCOMPARE(withDefaults, (QStringList{"Setup", "Perm", "Dye", "Coating", "Clinic", "Cut", "dry"}));
}

void TestTableCatalogue::fieldCounts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    // The tables after Temp have no entry here, so their field counts are not fixed by this test.
    const QList<QPair<const char*, int>> counts{
        {"Account", 8}, {"Gaejung", 4},  {"Company", 10}, {"Import", 9},   {"GoMast", 39},  {"Gomast2", 10},
        {"Inout", 17},  {"Sales", 14},   {"Damdang", 8},  {"Worktime", 9}, {"UserList", 5}, {"Zipcode", 9},
        {"Setup", 29},  {"Perm", 2},     {"Dye", 2},      {"Coating", 2},  {"Clinic", 2},   {"Cut", 2},
        {"dry", 2},     {"Emoticon", 3}, {"User", 12},    {"Yeyak", 11},   {"Temp", 7},
    };
    for (const auto& [table, count] : counts)
        QTest::newRow(table) << QString::fromLatin1(table) << count;
}

void TestTableCatalogue::fieldCounts()
{
    QFETCH(QString, table);
    QFETCH(int, count);
    QCOMPARE(TableCatalogue::get(table).fields.size(), count);
}

void TestTableCatalogue::fieldsAreWellFormed()
{
    for (const TableDef& t : TableCatalogue::tables()) {
        const QByteArray where = t.name.toUtf8();
        // Names are stored lower-cased, so two fields differing only in case count as a duplicate.
        QSet<QString> seen;
        int autoIncrements = 0;
        for (const FieldDef& f : t.fields) {
            QVERIFY2(!seen.contains(f.name.toLower()), where + "." + f.name.toUtf8());
            seen.insert(f.name.toLower());
            if (f.type == FieldType::AutoIncrement)
                ++autoIncrements;
            // Text and Blob fields must declare a positive size.
            if (f.type == FieldType::Text || f.type == FieldType::Blob)
                QVERIFY2(f.size > 0, where + "." + f.name.toUtf8());
            // Only Float fields may carry a display format other than Plain.
            if (f.format != DisplayFormat::Plain)
                QVERIFY2(f.type == FieldType::Float, where + "." + f.name.toUtf8());
        }
        // When a table has a counter, it is the only AutoIncrement field and it is the table's
        // first field, checked by address.
        if (const FieldDef* counter = t.autoIncrementField()) {
            QCOMPARE(autoIncrements, 1);
            QCOMPARE(counter, &t.fields.first());
        }
    }
    // Temp is a table with no counter field.
    QCOMPARE(TableCatalogue::get("Temp").autoIncrementField(), nullptr);

    const TableDef& goMast = TableCatalogue::get("GoMast");
    // cnt1 sits at index 25 and cnt10 at index 34, nine positions later.
    QCOMPARE(goMast.fields.at(25).name, QString("cnt1"));
    QCOMPARE(goMast.fields.at(34).name, QString("cnt10"));
    // Memo is a Blob with size 10.
    QCOMPARE(goMast.field("Memo")->type, FieldType::Blob);
    QCOMPARE(goMast.field("Memo")->size, 10);
}

void TestTableCatalogue::indexesReferenceFields()
{
    for (const TableDef& t : TableCatalogue::tables()) {
        const QByteArray where = t.name.toUtf8();
        // Setup and User are the only tables that must have no index at all.
        if (t.name == "Setup" || t.name == "User") {
            QVERIFY2(t.indexes.isEmpty(), where);
            continue;
        }
        // Every other table has at least one index, and the first one is primary.
        QVERIFY2(!t.indexes.isEmpty() && t.indexes.first().primary, where);
        for (int i = 0; i < t.indexes.size(); ++i) {
            const IndexDef& index = t.indexes.at(i);
            // primary is true for index 0 and false for every later index.
            QVERIFY2(index.primary == (i == 0), where + " " + index.name.toUtf8());
            QVERIFY2(!index.parts.isEmpty(), where + " " + index.name.toUtf8());
            for (const IndexPart& part : index.parts) {
                // A null result means the index part names no field of its table.
                const FieldDef* f = t.field(part.field);
                QVERIFY2(f, where + " " + index.name.toUtf8() + " " + part.field.toUtf8());
                QCOMPARE(part.field, f->name); // spelled as stored
            }
        }
        // With a counter, the primary index is named PRIMARY and covers that counter alone.
        if (const FieldDef* counter = t.autoIncrementField()) {
            QCOMPARE(t.indexes.first().name, QString("PRIMARY"));
            QCOMPARE(t.indexes.first().parts.size(), 1);
            QCOMPARE(t.indexes.first().parts.first().field, counter->name);
        }
    }
    // Having no counter, Temp's primary index is a named one over Gdate.
    const IndexDef& tempPrimary = TableCatalogue::get("Temp").indexes.first();
    QCOMPARE(tempPrimary.name, QString("IGdate"));
    QCOMPARE(tempPrimary.parts.first().field, QString("Gdate"));
}

void TestTableCatalogue::descendingPartsAreTheDateParts()
{
    QStringList descending;
    for (const TableDef& t : TableCatalogue::tables()) {
        for (const IndexDef& index : t.indexes) {
            for (int i = 0; i < index.parts.size(); ++i) {
                // Each entry reads table.index[part position]=field in lower case. For example,
                // Inout.IGONO_GDATE[1]=gdate means the second part, the date, sorts descending.
                if (index.parts.at(i).descending)
                    descending << QStringLiteral("%1.%2[%3]=%4")
                                      .arg(t.name, index.name)
                                      .arg(i)
                                      .arg(index.parts.at(i).field.toLower());
            }
        }
    }
    // The list is compared whole, so no other index part in any table may sort descending. Every
    // listed part is at position 1 and a date field, with startdate for Package.
    QCOMPARE(descending,
             (QStringList{"Import.ICode_GDATE[1]=gdate", "Inout.IGONO_GDATE[1]=gdate",
                          "Sales.IGONO_GDATE[1]=gdate", "Worktime.ICode_GDATE[1]=gdate",
                          "Package.iPackageGono[1]=startdate", "PkgUse.iPkgUseGono[1]=gdate",
                          "Formula.iFormulaGono[1]=gdate", "GoPhoto.iPhotoGono[1]=gdate"}));
}

void TestTableCatalogue::setupDefaults()
{
    const TableDef& setup = TableCatalogue::get("Setup");
    // mid(5, 3) takes the fields at positions 5, 6 and 7.
    QCOMPARE(setup.fieldNames().mid(5, 3), (QStringList{"CashRate", "CreditRate", "EtcRate"}));
    QCOMPARE(setup.fieldNames().mid(20, 4),
             (QStringList{"SCashRate2", "SCreditRate2", "SEtcRate2", "BirthChk"}));
    QVERIFY(setup.defaultRows);

    const CreationContext context{QDate(2011, 4, 21), QStringLiteral("/opt/hanvara/")};
    // defaultRows builds rows from a CreationContext holding a date and the program folder.
    const QList<QVariantMap> rows = setup.defaultRows(context);
    QCOMPARE(rows.size(), 1);
    const QVariantMap& row = rows.first();

    QCOMPARE(row.size(), setup.fields.size() - 1); // every field but the counter
    QVERIFY(!row.contains("No"));
    for (const QString& key : row.keys())
        QVERIFY2(setup.field(key), qPrintable(key));

    QCOMPARE(row.value("Reader").toString(), QString("NONE"));
    QCOMPARE(row.value("Port").toString(), QString("NONE"));
    QCOMPARE(row.value("ReadStart").toInt(), 1);
    QCOMPARE(row.value("ReadEnd").toInt(), 5);
    // The nested loops cover 18 rate fields: Cash, Credit and Etc, each with prefix none or S and
    // suffix none, 1 or 2. For example, SCreditRate2 must be 5.
    for (const QString& level : {QString(), QString("1"), QString("2")}) {
        for (const QString& prefix : {QString(), QString("S")}) {
            QCOMPARE(row.value(prefix + "CashRate" + level).toDouble(), 10.0);
            QCOMPARE(row.value(prefix + "CreditRate" + level).toDouble(), 5.0);
            QCOMPARE(row.value(prefix + "EtcRate" + level).toDouble(), 5.0);
        }
    }
    QCOMPARE(row.value("BirthChk").toInt(), 1);
    // BackupDate is the context's date in year-month-day form.
    QCOMPARE(row.value("BackupDate").toString(), QString("2011-04-21"));
    QCOMPARE(row.value("BackupChk").toInt(), 0);
    // BackupPath appends Backup to the context's folder as given, trailing separator included.
    QCOMPARE(row.value("BackupPath").toString(), QString("/opt/hanvara/Backup"));
    // Title must be present as a key, even though its value is an empty string.
    QVERIFY(row.contains("Title"));
    QCOMPARE(row.value("LunarCalc").toInt(), 0);
    QCOMPARE(row.value("Title").toString(), QString());
}

void TestTableCatalogue::menuDefaults_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Each row gives the menu table, the number of default rows, and the text of the first and the
    // last row.
    QTest::newRow("Perm") << "Perm" << 13 << "롤 스트레이트"
                          << "불륨 매직";
    QTest::newRow("Dye") << "Dye" << 7 << "염색"
                         << "오징어 먹물";
    QTest::newRow("Coating") << "Coating" << 4 << "일반코딩"
                             << "왁스 매니큐어";
    QTest::newRow("Clinic") << "Clinic" << 5 << "일반크리닉"
                            << "엠풀";
    QTest::newRow("Cut") << "Cut" << 3 << "남자컷"
                         << "학생컷";
    QTest::newRow("dry") << "dry" << 2 << "웨이브"
                         << "매직";
}

void TestTableCatalogue::menuDefaults()
{
    QFETCH(QString, table);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const TableDef& menu = TableCatalogue::get(table);
    // Every menu table has exactly two fields: Num and a field named after the table itself.
    QCOMPARE(menu.fieldNames(), (QStringList{"Num", table}));
    QCOMPARE(menu.fields.at(1).size, 40);
    QVERIFY(menu.defaultRows);
    const QList<QVariantMap> rows = menu.defaultRows(CreationContext{QDate(2011, 4, 21), "/tmp/"});
    QCOMPARE(rows.size(), count);
    for (const QVariantMap& row : rows)
        QCOMPARE(row.keys(), QStringList{table});
    QCOMPARE(rows.first().value(table).toString(), first);
    QCOMPARE(rows.last().value(table).toString(), last);
}

void TestTableCatalogue::findIgnoresCase()
{
    // find matches the name in any letter case and returns the catalogue's own spelling.
    for (const char* spelling : {"GoMast", "gomast", "GOMAST"}) {
        const TableDef* t = TableCatalogue::find(spelling);
        QVERIFY2(t, spelling);
        QCOMPARE(t->name, QString("GoMast"));
    }
    QCOMPARE(TableCatalogue::find("DRY")->name, QString("dry"));
    // get and find return the same definition, compared by address.
    QCOMPARE(&TableCatalogue::get("gaejung"), TableCatalogue::find("Gaejung"));
    QCOMPARE(TableCatalogue::find("NoSuchTable"), nullptr);
    // Both an unknown name and an empty name give null.
    QCOMPARE(TableCatalogue::find(QString()), nullptr);
}

QTEST_GUILESS_MAIN(TestTableCatalogue)
#include "TestTableCatalogue.moc"
