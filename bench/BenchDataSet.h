#pragma once

#include "common/Result.h"
#include "data/DataStore.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

class TDm;

// The data the benchmarks read, opened once for the whole run through both
// paths: the program's own connection (with its data module) and a plain
// sqlite3 connection to the same file.
//
// HANVARA_BENCH_HOME names a program folder prepared by hanvara_datagen (or a
// data folder holding the database file). Without it a fresh data set is
// generated into a temporary folder, sized by HANVARA_BENCH_CUSTOMERS and
// HANVARA_BENCH_VISITS (100000 and 2000000 by default).
class BenchDataSet
{
public:
    // How many customer numbers the benchmarks go through; each benchmark
    // runs a whole multiple of it, so that every path sees the same customers.
    static constexpr int sampleSize = 512;

    static Status open();
    static void close();
    static BenchDataSet& instance();

    ~BenchDataSet();

    QSqlDatabase database() const { return m_store.database(); }
    sqlite3* raw() const { return m_raw; }
    TDm& dataModule() const { return *m_dm; }

    // Existing customer numbers in a fixed random order, as both paths bind them.
    const QStringList& numbers() const { return m_numbers; }
    const std::vector<std::string>& rawNumbers() const { return m_rawNumbers; }

    // "SELECT <every GoMast field> FROM "GoMast" WHERE "Gono" = ?"
    static QString lookupStatement();
    // The statement a detail grid runs for one master value: every field,
    // the link field bound, ordered by the index (and the counter).
    static QString detailStatement(const QString& tableName, const QString& indexName);

    // Where the data lies and how much of it there is, for the summary.
    QString description() const { return m_description; }

private:
    BenchDataSet() = default;
    Status openFolder(const QString& home);
    Status generate();
    Status openRaw();
    Status pickNumbers();
    Status describe();

    std::unique_ptr<QTemporaryDir> m_temporary;
    DataStore m_store{QStringLiteral("hanvara_bench")};
    sqlite3* m_raw = nullptr;
    std::unique_ptr<TDm> m_dm;
    QString m_dataFolder;
    QStringList m_numbers;
    std::vector<std::string> m_rawNumbers;
    QString m_description;
};
