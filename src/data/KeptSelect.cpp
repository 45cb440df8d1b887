/*
 * Runs a SELECT through the statement kept by the connection's PreparedStatements and reads its
 * rows forward. On SQLite, the native statement is bound here and stepped by next. On other
 * engines, the kept QSqlQuery is bound and executed in the constructor. A failure to prepare or
 * run leaves both pointers null, so next returns false and value and integer return empty results.
 * m_native is also cleared once stepping ends.
 */
#include "KeptSelect.h"

#include "PreparedStatements.h"

#include <QSqlQuery>
#include <sqlite3.h>

KeptSelect::KeptSelect(const QSqlDatabase& db, const QString& statement, const QVariantList& values)
{
    PreparedStatements& statements = PreparedStatements::of(db);
    if (statements.isSqlite()) {
        m_native = statements.native(statement.toUtf8().constData());
        if (!m_native) {
            m_error = statements.lastError();
            return;
        }
        // SQLite numbers its parameters from 1, so value i is bound to mark i + 1. Nothing runs
        // until the first call to next.
        for (int i = 0; i < values.size(); ++i)
            PreparedStatements::bind(m_native, i + 1, values.at(i));
        return;
    }
    // The query belongs to PreparedStatements; only a pointer to it is kept here.
    m_query = &statements.query(statement);
    if (!statements.prepared(*m_query)) {
        m_error = m_query->lastError();
        m_query = nullptr;
        return;
    }
    for (int i = 0; i < values.size(); ++i)
        m_query->bindValue(i, values.at(i));
    if (!m_query->exec()) {
        m_error = m_query->lastError();
        m_query->finish();
        m_query = nullptr;
    }
}

KeptSelect::~KeptSelect()
{
    if (m_native)
        sqlite3_reset(m_native);
    if (m_query)
        m_query->finish();
}

bool KeptSelect::next()
{
    if (m_query) {
        if (m_query->next())
            return true;
        // next returning false with no error set means the rows have simply run out.
        if (m_query->lastError().isValid())
            m_error = m_query->lastError();
        return false;
    }
    if (!m_native)
        return false;
    const int rc = sqlite3_step(m_native);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end. Any other code records the engine's message, with the
    // extended error code as the error number.
    if (rc != SQLITE_DONE) {
        sqlite3* handle = sqlite3_db_handle(m_native);
        m_error = QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                            QString::number(sqlite3_extended_errcode(handle)));
    }
    // Resetting and clearing here makes later calls to next return false without stepping again,
    // and keeps the destructor from resetting a second time.
    sqlite3_reset(m_native);
    m_native = nullptr;
    return false;
}

QVariant KeptSelect::value(int column) const
{
    return m_native ? sqliteValue(m_native, column) : m_query ? m_query->value(column) : QVariant();
}

qint64 KeptSelect::integer(int column) const
{
    return m_native ? sqlite3_column_int64(m_native, column)
        : m_query   ? m_query->value(column).toLongLong()
                    : 0;
}

QVariant KeptSelect::sqliteValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        // A NULL column becomes a null QVariant of type QString, not an invalid QVariant.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}
