/*
 * Wraps one prepared sqlite3 statement that is reused across iterations. bindText resets it and
 * binds parameter 1. readFirstRow or readAllRows then steps it, passing every column through
 * readColumns so that the reads are not optimized away.
 */
#include "RawStatement.h"

#include <benchmark/benchmark.h>

RawStatement::RawStatement(sqlite3* db, const std::string& sql)
{
    // On failure the error text is copied at once, and the statement stays null so isValid()
    // reports false.
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK) {
        m_error = sqlite3_errmsg(db);
        m_statement = nullptr;
    }
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_statement);
}

void RawStatement::bindText(const std::string& value)
{
    // The reset lets a statement left partway through its rows, as readFirstRow leaves it, run
    // again.
    sqlite3_reset(m_statement);
    // SQLITE_STATIC makes sqlite use the caller's buffer without copying, so value must outlive
    // the following steps; the data set's rawNumbers do.
    sqlite3_bind_text(m_statement, 1, value.data(), int(value.size()), SQLITE_STATIC);
}

void RawStatement::readColumns()
{
    const int columns = sqlite3_column_count(m_statement);
    for (int c = 0; c < columns; ++c) {
        // Each column is read through the accessor of its stored type, avoiding conversions; NULL
        // columns are skipped.
        switch (sqlite3_column_type(m_statement, c)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(m_statement, c));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(m_statement, c));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            benchmark::DoNotOptimize(sqlite3_column_text(m_statement, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(m_statement, c));
            break;
        default:
            break;
        }
    }
}

bool RawStatement::readFirstRow()
{
    if (sqlite3_step(m_statement) != SQLITE_ROW)
        return false;
    readColumns();
    return true;
}

int RawStatement::readAllRows()
{
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_statement)) == SQLITE_ROW) {
        readColumns();
        ++rows;
    }
    // Only SQLITE_DONE marks a normal end; any other step result gives -1.
    return rc == SQLITE_DONE ? rows : -1;
}
