#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

// A PostgreSQL connection whose server was stopped or restarted, or whose
// network went away, is dead: Qt's driver still calls it open and every
// statement fails until it is closed and opened again.
namespace StoreReconnect {

// True when the connection is to a PostgreSQL server and has died (or was
// closed: a PostgreSQL connection of ours is only closed for good when it
// is removed).
bool isLost(const QSqlDatabase& db);
// Opens the connection again with its kept statements dropped; the
// notification channels named by listenAgain are subscribed to again.
Status reopen(QSqlDatabase db);
// Remembers that the connection listens on `channel`: Qt's driver forgets
// its subscriptions when it closes, also when it closes by itself on
// finding the server gone.
void listenAgain(const QSqlDatabase& db, const QString& channel);

} // namespace StoreReconnect
