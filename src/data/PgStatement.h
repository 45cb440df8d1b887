#pragma once

#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QString>
#include <QVariant>

struct pg_conn;
struct pg_result;

// One statement prepared on a PostgreSQL connection's own handle and run with
// PQexecPrepared. Qt's QPSQL driver runs its prepared statements as the text
// `EXECUTE name (values)`, which the server parses again every time; this
// binds text parameters to a statement parsed once. Values read back are the
// QVariants Qt's driver would give for the same columns, and failures are
// QSqlErrors as it would report them (the SQLSTATE as the native code).
class PgStatement
{
public:
    // Prepares `statement` (with `?` marks, as for Qt) under `name` on the
    // connection of `driver`; ok() says whether the server took it.
    PgStatement(QSqlDriver* driver, pg_conn* connection, const QByteArray& name, const QString& statement);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    bool ok() const { return m_prepared; }
    // Runs it with these values; false with lastError() on failure.
    bool exec(const QVariantList& values);
    int size() const; // rows
    int columns() const;
    int rowsAffected() const;
    QVariant value(int row, int column) const;
    QSqlError lastError() const { return m_error; }
    // Frees the rows of the last run.
    void clear();

    // The statement with its `?` marks numbered as PostgreSQL wants them.
    static QByteArray numbered(const QString& statement);

private:
    void noteFailure(pg_result* result, const char* doing);

    QPointer<QSqlDriver> m_driver;
    pg_conn* m_connection;
    QByteArray m_name;
    bool m_prepared = false;
    pg_result* m_result = nullptr;
    QSqlError m_error;
};
