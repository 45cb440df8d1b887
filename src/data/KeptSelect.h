#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>

class QSqlQuery;
struct sqlite3_stmt;

// One run of a SELECT kept with its connection (PreparedStatements), read
// forward row by row. On SQLite the rows are stepped on the engine's handle
// and only the columns asked for are converted, to the same QVariants Qt's
// driver gives (its driver converts every column of every row on each step);
// on other engines the run goes through Qt's driver. The statement is reset
// when this goes, so no read stays open on the connection.
class KeptSelect
{
public:
    // Runs `statement` with `values` bound to its `?` marks in order.
    KeptSelect(const QSqlDatabase& db, const QString& statement, const QVariantList& values);
    ~KeptSelect();
    KeptSelect(const KeptSelect&) = delete;
    KeptSelect& operator=(const KeptSelect&) = delete;

    // False when it could not run or a row could not be read; lastError() says why.
    bool ok() const { return !m_error.isValid(); }
    QSqlError lastError() const { return m_error; }

    // Moves to the next row; false after the last one or on failure.
    bool next();
    // A column of the current row, as Qt's driver gives it.
    QVariant value(int column) const;
    // A whole-number column of the current row.
    qint64 integer(int column) const;

    // What Qt's SQLite driver gives for a column of a stepped statement:
    // a null text for NULL, qlonglong, double, QByteArray for a blob, else text.
    static QVariant sqliteValue(sqlite3_stmt* statement, int column);

private:
    sqlite3_stmt* m_native = nullptr;
    QSqlQuery* m_query = nullptr;
    QSqlError m_error;
};
