/*
 * Wraps one transaction on a connection. The constructor begins it only when StoreHealth allows
 * writes, and commit ends it. The destructor rolls back whatever is still active, and each begin,
 * commit and rollback is reported to StoreChanges.
 */
#include "Transaction.h"

#include "StoreChanges.h"
#include "StoreHealth.h"
#include "StoreReconnect.h"
#include "WriteAttempts.h"

#include <QSqlError>

Transaction::Transaction(QSqlDatabase db)
    : m_db(std::move(db))
{
    m_active = StoreHealth::writesAllowed() && m_db.transaction();
    if (m_active)
        StoreChanges::transactionBegun(m_db);
}

Transaction::~Transaction()
{
    if (m_active) {
        m_db.rollback();
        StoreChanges::transactionRolledBack(m_db);
    }
}

Status Transaction::commit()
{
    if (!m_active)
        return Status::failure(StoreHealth::writesAllowed() ? StoreHealth::note(m_db.lastError())
                                                            : StoreHealth::writeRefused());
    // Cleared before committing, so the destructor never rolls back a transaction this call has
    // already ended, whether the commit succeeds or fails.
    m_active = false;
    // Counted only when it can reach the server: a commit on a dead
    // connection certainly stored nothing.
    if (!StoreReconnect::isLost(m_db))
        WriteAttempts::commitSent();
    if (!m_db.commit()) {
        const QString text = StoreHealth::note(m_db.lastError());
        m_db.rollback();
        StoreChanges::transactionRolledBack(m_db);
        return Status::failure(text);
    }
    StoreChanges::transactionCommitted(m_db);
    return Status::success();
}
