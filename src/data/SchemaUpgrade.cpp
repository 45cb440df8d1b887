#include "SchemaUpgrade.h"

#include "DailyTotals.h"
#include "SqlDialect.h"
#include "TParadoxChange.h"
#include "TableCatalogue.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using Assignments = QList<QPair<QString, QVariant>>;

bool execute(const QSqlDatabase& db, const QString& statement, const QVariantList& bound = {})
{
    QSqlQuery query(db);
    if (!query.prepare(statement))
        return false;
    for (const QVariant& value : bound)
        query.addBindValue(value);
    return query.exec();
}

// A table that existed before this run: only those are changed after creation.
bool olderTable(const QSqlDatabase& db, const QString& table, const CreatedNowMarkers& createdNow)
{
    return !createdNow.createdNow(table) && TableExists(db, table);
}

// Adds the catalogue's fields to a table, one statement each (a statement can
// add only one column). True when every one of them was added.
bool addColumns(const QSqlDatabase& db, const QString& table, const QStringList& fields)
{
    const TableDef& def = TableCatalogue::get(table);
    const SqlDialect dialect(db);
    bool all = true;
    for (const QString& name : fields) {
        const FieldDef* field = def.field(name);
        Q_ASSERT_X(field, "addColumns", qPrintable(name));
        const QString statement = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                      .arg(SqlDialect::quoted(def.name), dialect.columnDefinition(*field));
        all = execute(db, statement) && all;
    }
    return all;
}

// Adds those of the fields the table lacks. A table not tracked by creation
// may have been made in this run with the fields already.
void addMissingColumns(const QSqlDatabase& db, const QString& table, const QStringList& fields)
{
    const QSqlRecord record = db.record(TableCatalogue::get(table).name);
    QStringList missing;
    for (const QString& name : fields) {
        if (!record.contains(name))
            missing << name;
    }
    addColumns(db, table, missing);
}

// Sets the fields of every row of the table.
bool setAll(const QSqlDatabase& db, const QString& table, const Assignments& values)
{
    const TableDef& def = TableCatalogue::get(table);
    QStringList parts;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        parts << SqlDialect::quoted(def.field(name)->name) + QStringLiteral(" = ?");
        bound << value;
    }
    return execute(
        db,
        QStringLiteral("UPDATE %1 SET %2").arg(SqlDialect::quoted(def.name), parts.join(QLatin1String(", "))),
        bound);
}

// Drops every index of the table, so that creation makes the catalogue's anew.
void dropIndexes(const QSqlDatabase& db, const QString& table)
{
    if (db.driverName() != QLatin1String("QSQLITE")) {
        // PostgreSQL: the indexes creation names, the primary key stays with its column.
        const TableDef& def = TableCatalogue::get(table);
        for (const IndexDef& index : def.indexes)
            execute(db,
                    QStringLiteral("DROP INDEX IF EXISTS %1")
                        .arg(SqlDialect::quoted(SqlDialect::physicalIndexName(def, index))));
        return;
    }
    QSqlQuery list(db);
    list.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND "
                                "lower(tbl_name) = lower(?)"));
    list.addBindValue(table);
    if (!list.exec())
        return;
    QStringList names;
    while (list.next())
        names << list.value(0).toString();
    for (const QString& name : names)
        execute(db, QStringLiteral("DROP INDEX %1").arg(SqlDialect::quoted(name)));
}

void dropTable(const QSqlDatabase& db, const QString& table)
{
    if (TableExists(db, table))
        execute(db, QStringLiteral("DROP TABLE %1").arg(SqlDialect::quoted(TableCatalogue::get(table).name)));
}

// The rates of the levels "골드" and "VIP" and the "other" rates, which older
// settings rows lack.
Assignments upgradedRates()
{
    return {{"EtcRate", 5.0},      {"CashRate1", 10.0},   {"CreditRate1", 5.0}, {"EtcRate1", 5.0},
            {"CashRate2", 10.0},   {"CreditRate2", 5.0},  {"EtcRate2", 5.0},    {"SEtcRate", 5.0},
            {"SCashRate1", 10.0},  {"SCreditRate1", 5.0}, {"SEtcRate1", 5.0},   {"SCashRate2", 10.0},
            {"SCreditRate2", 5.0}, {"SEtcRate2", 5.0}};
}

} // namespace

namespace SchemaUpgrade {

void UpgradeBeforeCreation(QSqlDatabase db, int version)
{
    // A postal code book of an old layout: creation makes an empty one, to be
    // filled by the next download.
    if (version < 4)
        dropTable(db, QStringLiteral("Zipcode"));
    if (version <= 43) {
        TParadoxChange change(db);
        change.setTableName(QStringLiteral("Account"));
        if (change.RenameField(QStringLiteral("No"), QStringLiteral("Num")))
            dropIndexes(db, QStringLiteral("Account"));
    }
    if (version <= 45) {
        TParadoxChange change(db);
        change.setTableName(QStringLiteral("Emoticon"));
        change.ResizeField(QStringLiteral("aText"), 90);
    }
}

void UpgradeAfterCreation(QSqlDatabase db, int version, const CreatedNowMarkers& createdNow)
{
    const QString setup = QStringLiteral("Setup");
    const QString inout = QStringLiteral("Inout");
    const QString goMast = QStringLiteral("GoMast");
    const QString damdang = QStringLiteral("Damdang");
    const QString temp = QStringLiteral("Temp");

    if (version <= 1 && olderTable(db, setup, createdNow))
        addColumns(db, setup, {"SCashRate", "SCreditRate"});
    if (version <= 2 && olderTable(db, inout, createdNow))
        addColumns(db, inout, {"HairGubun"});
    if (version <= 3 && olderTable(db, goMast, createdNow)) {
        addColumns(db, goMast, {"Dmyn"});
        setAll(db, goMast, {{"Dmyn", QStringLiteral("허용")}});
    }
    if (version <= 3 && olderTable(db, damdang, createdNow)) {
        addColumns(db, damdang, {"aKey"});
        setAll(db, damdang, {{"aKey", -1}});
    }
    if (version <= 41 && olderTable(db, goMast, createdNow))
        addColumns(db, goMast, {"Imgpath"});
    if (version <= 42 && olderTable(db, goMast, createdNow)) {
        if (addColumns(db, goMast, {"gLevel"}))
            setAll(db, goMast, {{"gLevel", QStringLiteral("실버")}});
    }
    if (version <= 42 && olderTable(db, temp, createdNow))
        addColumns(db, temp, {"cEtcOutPay", "sEtcOutPay"});
    // Within the current version: users that must choose a new password.
    const QString users = QStringLiteral("UserList");
    if (olderTable(db, users, createdNow) && !db.record(users).contains(QStringLiteral("PwReset")))
        addColumns(db, users, {"PwReset"});
    if (version <= 42 && olderTable(db, setup, createdNow)) {
        const Assignments rates = upgradedRates();
        QStringList fields;
        for (const auto& rate : rates)
            fields << rate.first;
        if (addColumns(db, setup, fields))
            setAll(db, setup, rates);
    }
    // The leap-month marks of lunar birthdays and anniversaries and the choice
    // of lunar reckoning; older rows are not in a leap month and use the
    // official table.
    if (version <= 46) {
        if (olderTable(db, goMast, createdNow))
            addMissingColumns(db, goMast, {"bYun", "mYun"});
        if (olderTable(db, QStringLiteral("Gomast2"), createdNow))
            addMissingColumns(db, QStringLiteral("Gomast2"), {"bYun"});
        if (olderTable(db, setup, createdNow))
            addMissingColumns(db, setup, {"LunarCalc"});
    }

    // Data version 48: the takings kept by day. The table is filled from the
    // rows whenever it was made in this run for visits made before it (an
    // upgrade, an older archive restored, an import of an older installation).
    if (createdNow.createdNow(QStringLiteral("DayTotal")) && olderTable(db, inout, createdNow))
        DailyTotals::rebuild(db);
}

} // namespace SchemaUpgrade
