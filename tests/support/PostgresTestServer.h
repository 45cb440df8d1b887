#pragma once

#include "data/DataStore.h"

#include <optional>

// The throw-away PostgreSQL server of a test run (tests/tools/pg-server.sh),
// named by HANVARA_TEST_PG (its folder). Tests registered to run on both
// engines get it with HANVARA_TEST_ENGINE=postgres.
namespace PostgresTestServer {

// True when this run of the test is the PostgreSQL one.
bool chosen();
// The server reached through its socket as its owner (no password), on `database`.
std::optional<PostgresTarget> server(const QString& database = QStringLiteral("postgres"));
// The same server over TCP on 127.0.0.1, where it asks for a password.
std::optional<PostgresTarget> serverByTcp(const QString& database = QStringLiteral("postgres"));
// The test user's password on TCP.
QString password();

// A new empty database with a name of its own; empty on failure.
QString createDatabase();
void dropDatabase(const QString& name);

} // namespace PostgresTestServer
