#include "ChangesSinceBackup.h"

#include "data/StoreChanges.h"
#include "settings/Settings.h"

#include <QHash>
#include <QMutex>
#include <QObject>

namespace {

// What this process last wrote into each settings file, so that a day of
// writes touches the file once.
QMutex mutex;
QHash<QString, int> written;

void record(const QString& programFolder, int value)
{
    const QMutexLocker lock(&mutex);
    if (written.value(programFolder, -1) == value)
        return;
    Settings settings(programFolder);
    if (settings.writeNumber(SettingsKeys::StoreChangedSinceBackup, value))
        written.insert(programFolder, value);
}

} // namespace

namespace ChangesSinceBackup {

void watch(QObject* context, const QString& programFolder)
{
    // Directly on the writing thread (a background job's too): the mark is
    // guarded and needs no event loop, which the command-line tool lacks.
    QObject::connect(
        &StoreChanges::instance(), &StoreChanges::tablesWritten, context,
        [programFolder](const QString&, const QStringList&) { markChanged(programFolder); },
        Qt::DirectConnection);
}

bool pending(const QString& programFolder)
{
    return Settings(programFolder).readNumber(SettingsKeys::StoreChangedSinceBackup) != 0;
}

void markChanged(const QString& programFolder)
{
    record(programFolder, 1);
}

void markBackedUp(const QString& programFolder)
{
    record(programFolder, 0);
}

} // namespace ChangesSinceBackup
