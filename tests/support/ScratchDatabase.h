#pragma once

#include "TempHome.h"
#include "data/DataStore.h"
#include "data/TableCreation.h"

#include <QSqlQuery>

// A data folder with every table created, for tests of the data layer.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString& connectionName = QStringLiteral("test"));

    bool isOpen() const { return m_store.isOpen(); }
    QSqlDatabase db() const { return m_store.database(); }
    DataStore& store() { return m_store; }
    const TempHome& home() const { return m_home; }
    const CreatedNowMarkers& createdNow() const { return m_createdNow; }

    // Runs a statement (with bound values) and returns the first column of
    // its first row; an invalid QVariant on failure.
    QVariant scalar(const QString& statement, const QVariantList& bound = {}) const;
    bool exec(const QString& statement) const;
    // The first column of every row of a query, as numbers.
    QList<double> numbers(const QString& statement) const;

private:
    TempHome m_home;
    DataStore m_store;
    CreatedNowMarkers m_createdNow;
};
