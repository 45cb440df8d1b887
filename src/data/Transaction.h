#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

// All of a business operation or none of it: begun on construction, rolled
// back on destruction unless committed. The tables written meanwhile are
// announced once, after the commit (StoreChanges).
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    Status commit();

private:
    QSqlDatabase m_db;
    bool m_active = false;
};
