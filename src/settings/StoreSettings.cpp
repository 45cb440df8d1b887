#include "StoreSettings.h"

#include "ProgramFolders.h"
#include "common/Clock.h"

#include <QHash>

namespace {

QHash<QString, SetupRow>& keptRows()
{
    static QHash<QString, SetupRow> rows;
    return rows;
}

QString keyOf(const QSqlDatabase& db)
{
    return db.connectionName() + QLatin1Char('|') + db.databaseName();
}

} // namespace

namespace StoreSettings {

Result<SetupRow> read(QSqlDatabase db)
{
    const QString key = keyOf(db);
    if (const auto kept = keptRows().constFind(key); kept != keptRows().constEnd())
        return *kept;
    const Result<SetupRow> loaded = SetupRow::load(db);
    if (loaded)
        keptRows().insert(key, *loaded);
    return loaded;
}

SetupRow current(QSqlDatabase db)
{
    const Result<SetupRow> loaded = read(db);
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
