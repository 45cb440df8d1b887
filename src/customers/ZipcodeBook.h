#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <memory>
#include <optional>

// The postal code book (table `Zipcode`): one row per delivery area, kept by
// the user on the postal code screen. Rows are named by their counter `Num`.
class ResultModel;
class RowStore;

class ZipcodeBook
{
public:
    // The index that orders the book by district (읍면동), then by counter.
    static QString dongIndex() { return QStringLiteral("Idong"); }

    explicit ZipcodeBook(QSqlDatabase db);
    ~ZipcodeBook();

    static const TableDef& table();

    // Stores a new row; the result is its counter.
    Result<qint64> add(const QVariantMap& values);
    Status change(qint64 num, const QVariantMap& values);
    Status remove(qint64 num);
    // Every field of the row; empty when there is none.
    Result<QVariantMap> row(qint64 num);
    // The areas whose 읍면동 contains `town` (a bound parameter), in the
    // book's order, with the given fields as columns.
    Status findTown(ResultModel& model, const QString& town, const QStringList& fields);

    // The counter of the first row, in district order, whose district is
    // equal to or after `text`; the last row when the text comes after every
    // district; nothing when the book is empty.
    Result<std::optional<qint64>> nearestDong(const QString& text);

private:
    // The counter of the first row of the query, or nothing.
    Result<std::optional<qint64>> firstNum(const QString& statement, const QVariantList& bound);

    QSqlDatabase m_db;
    // Held apart so that screens including this header never see the row store.
    std::unique_ptr<RowStore> m_store;
};
