#pragma once

#include "AnalysisSql.h"
#include "common/Result.h"
#include "data/KeyedPageCache.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QVector>

class QSqlQuery;

// The result of an analysis for the grid. A listing kind is read a page at a
// time: open() reads only the first page, so the grid shows it at once;
// countAll() then reads the row keys of the whole result (a few bytes per
// row) and the grid grows to the full size; further pages are read when the
// grid shows them and only a bounded number of them is kept. A grouped kind
// (a row per customer, day, month or treatment) is read whole.
class AnalysisResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit AnalysisResultModel(QSqlDatabase db, QObject* parent = nullptr);

    // Runs the analysis; the error text is the engine's.
    Status open(const AnalysisSql& sql);
    // Reads the keys of every row; rowCount() is then the whole result.
    Status countAll();
    // countAll() in two halves: the keys of the whole result read through
    // `db`, or on any thread through a copy of the named connection, then
    // taken for the result still shown.
    static Result<QVector<qint64>> readKeys(QSqlDatabase db, const AnalysisSql& sql);
    static Result<QVector<qint64>> readKeysOnOwnConnection(const QString& connection, const AnalysisSql& sql);
    void takeKeys(QVector<qint64> keys);
    // Forgets the result.
    void close();

    bool isOpen() const { return m_open; }
    bool isCounted() const { return m_counted; }
    const AnalysisSql& sql() const { return m_sql; }
    const AnalysisColumn& column(int column) const { return m_sql.columns.at(column); }
    QVariant rawValue(int row, int column) const;
    // The columns the kind shows before the user changes the grid's layout.
    QList<int> shownColumns() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static constexpr int pageSize = KeyedPageCache::pageSize;

    // Prepares and runs a forward-only statement with its bound values; the
    // failure text is Korean with the engine's text.
    static Status exec(QSqlQuery& query, const QString& statement, const QVariantList& bound);

signals:
    // The whole result was counted.
    void counted(int rows);

private:
    const QVariantList* rowValues(int row) const;
    QList<KeyedPageCache::KeyedRow> readRows(const QVector<qint64>& keys);
    QVariantList readRow(const QSqlQuery& query, int firstColumn) const;

    QSqlDatabase m_db;
    AnalysisSql m_sql;
    bool m_open = false;
    bool m_counted = false;
    KeyedPageCache m_rows; // listing kinds: the key of every row read so far
    QVector<QVariantList> m_allRows; // grouped kinds
};
