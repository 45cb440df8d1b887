#include "Transaction.h"

#include "StoreHealth.h"

#include <QSqlError>

Transaction::Transaction(QSqlDatabase db)
    : m_db(std::move(db))
{
    m_active = StoreHealth::writesAllowed() && m_db.transaction();
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

Status Transaction::commit()
{
    if (!m_active)
        return Status::failure(StoreHealth::writesAllowed() ? StoreHealth::note(m_db.lastError())
                                                            : StoreHealth::writeRefused());
    m_active = false;
    if (!m_db.commit()) {
        const QString text = StoreHealth::note(m_db.lastError());
        m_db.rollback();
        return Status::failure(text);
    }
    return Status::success();
}
