#pragma once

#include <QString>

class QObject;

// Whether the store was written since the last backup, so that the automatic
// backup at closing can be skipped when the newest archive holds everything.
// Kept in the settings file (StoreChangedSinceBackup), so that it holds from
// one run to the next; unknown counts as written. Every write the core
// announces through StoreChanges marks it; a regular backup clears it as it
// begins, so that a write while it packs counts for the next one.
namespace ChangesSinceBackup {

// From now on, until `context` is destroyed, every write announced in this
// process marks the store of `programFolder` as changed.
void watch(QObject* context, const QString& programFolder);

bool pending(const QString& programFolder);
void markChanged(const QString& programFolder);
void markBackedUp(const QString& programFolder);

} // namespace ChangesSinceBackup
