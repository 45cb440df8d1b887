/*
 * Finds the data version of a store from its columns and runs the schema steps of that version
 * around the creation of missing tables. The version is read once, before any step changes the
 * tables, and both the before-creation and after-creation steps use it.
 */
#include "LegacyUpgrade.h"

#include "data/SchemaUpgrade.h"
#include "settings/SettingsKeys.h"

#include <QSqlRecord>

namespace LegacyUpgrade {

int dataVersionOf(const QSqlDatabase& db)
{
    // The first release that had each column, oldest first.
    struct Mark
    {
        const char* table;
        const char* column;
        int versionWithout;
    };
    static const Mark marks[] = {{"Setup", "SCashRate", 1},
                                 {"Inout", "HairGubun", 2},
                                 {"GoMast", "Dmyn", 3},
                                 {"GoMast", "Imgpath", 41},
                                 {"GoMast", "gLevel", 42},
                                 // 45 and 46 cannot be told apart: the steps of both run.
                                 {"GoMast", "bYun", 45}};
    // Marks are checked oldest first, and the first table that exists but lacks its column gives
    // the version. A missing table has an empty record and is skipped. For example, GoMast with
    // Dmyn and Imgpath but no gLevel gives 42.
    for (const Mark& mark : marks) {
        const QSqlRecord record = db.record(QLatin1String(mark.table));
        if (!record.isEmpty() && !record.contains(QLatin1String(mark.column)))
            return mark.versionWithout;
    }
    // When every mark's column is present, the store is taken to be current.
    return SettingsKeys::currentDataVersion;
}

Status upgrade(QSqlDatabase db, const CreationContext& context)
{
    const int version = dataVersionOf(db);
    SchemaUpgrade::UpgradeBeforeCreation(db, version);
    const Result<CreatedNowMarkers> created = CreateMissingTables(db, context);
    if (!created)
        return created.status();
    // The after-creation steps are told which tables were created just now.
    SchemaUpgrade::UpgradeAfterCreation(db, version, *created);
    return Status::success();
}

} // namespace LegacyUpgrade
