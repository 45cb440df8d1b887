/*
 * Caches the Setup row per connection name and database name, loading it through SetupRow on the
 * first read. The cached row is dropped when store writes, or when StoreChanges reports a write to
 * Setup on that connection. The StoreChanges connection is made once, by a function-local static,
 * the first time keptRows runs.
 */
#include "StoreSettings.h"

#include "ProgramFolders.h"
#include "common/Clock.h"
#include "data/StoreChanges.h"

#include <QHash>

namespace {

// Declared ahead because the lambda in keptRows calls it.
void forgetConnection(const QString& connection);

QHash<QString, SetupRow>& keptRows()
{
    static QHash<QString, SetupRow> rows;
    // However the row was written, the next read takes it as stored.
    static const QMetaObject::Connection followsWrites
        = QObject::connect(&StoreChanges::instance(), &StoreChanges::tablesWritten, &StoreChanges::instance(),
                           [](const QString& connection, const QStringList& tables) {
                               if (tables.contains(QStringLiteral("Setup"), Qt::CaseInsensitive))
                                   forgetConnection(connection);
                           });
    return rows;
}

QString keyOf(const QSqlDatabase& db)
{
    // Connection "main" on database "a.db" gives the key "main|a.db".
    return db.connectionName() + QLatin1Char('|') + db.databaseName();
}

void forgetConnection(const QString& connection)
{
    // The separator in the prefix keeps "main" from also clearing rows of "main2".
    const QString prefix = connection + QLatin1Char('|');
    keptRows().removeIf(
        [&](QHash<QString, SetupRow>::iterator kept) { return kept.key().startsWith(prefix); });
}

} // namespace

namespace StoreSettings {

Result<SetupRow> read(QSqlDatabase db)
{
    const QString key = keyOf(db);
    // A kept row is returned without touching the store.
    if (const auto kept = keptRows().constFind(key); kept != keptRows().constEnd())
        return *kept;
    const Result<SetupRow> loaded = SetupRow::load(db);
    // A failed load is not kept, so the next read tries the store again.
    if (loaded)
        keptRows().insert(key, *loaded);
    return loaded;
}

SetupRow current(QSqlDatabase db)
{
    const Result<SetupRow> loaded = read(db);
    // Defaults use today's date and the program folder.
    return loaded ? *loaded
                  : SetupRow::defaults(CreationContext{Clock::today(), ProgramFolders::programFolder()});
}

Result<qint64> store(QSqlDatabase db, const SetupRow& row)
{
    // The next read takes the row as stored (texts cut to their fields).
    keptRows().remove(keyOf(db));
    return SetupRow::save(db, row);
}

void forget()
{
    keptRows().clear();
}

} // namespace StoreSettings
