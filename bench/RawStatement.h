#pragma once

#include <sqlite3.h>
#include <string>

// A statement of the sqlite3 C API, prepared once and run again and again:
// the yardstick the Qt paths are measured against.
class RawStatement
{
public:
    RawStatement(sqlite3* db, const std::string& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    bool isValid() const { return m_statement != nullptr; }
    const std::string& error() const { return m_error; }

    // Resets the statement and binds one text parameter.
    void bindText(const std::string& value);
    // Steps through every row, reading every column as its stored type;
    // the number of rows, or -1 on an engine error.
    int readAllRows();
    // Steps to the first row and reads it; false when there is none.
    bool readFirstRow();

private:
    void readColumns();

    sqlite3_stmt* m_statement = nullptr;
    std::string m_error;
};
