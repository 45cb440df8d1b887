/*
 * Holds one analysis request, turns it into SQL through AnalysisQueries and hands that SQL to the
 * result model, which reads the rows. The run counter ties a background count to the run that
 * started it. Column sums reuse the model's SQL, while the mailing list is built anew from the
 * current request; both run their own statement on the session's connection.
 */
#include "AnalysisSession.h"

#include "AnalysisQueries.h"
#include "common/BackgroundJob.h"
#include "data/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

AnalysisSession::AnalysisSession(QSqlDatabase db)
    : m_db(db)
    , m_model(db)
{
}

void AnalysisSession::choose(AnalysisKind kind)
{
    // The period and designer are kept across a change of kind; only the conditions and the sort
    // are reset.
    m_request.kind = kind;
    m_request.conditions.clear();
    clearSort();
}

void AnalysisSession::setPeriod(const QString& start, const QString& end)
{
    m_request.start = start;
    m_request.end = end;
}

void AnalysisSession::setSort(const QString& field, bool descending)
{
    m_request.sortField = field;
    m_request.descending = descending;
}

void AnalysisSession::clearSort()
{
    m_request.sortField.clear();
    m_request.descending = false;
}

Status AnalysisSession::run()
{
    // The counter goes up before the SQL is built, so even a failed run makes any pending
    // background count stale.
    ++m_runs;
    const Result<AnalysisSql> sql = AnalysisQueries::analysis(m_request);
    if (!sql) {
        m_model.close();
        return sql.status();
    }
    return m_model.open(*sql);
}

void AnalysisSession::countInBackground(QObject* owner, std::function<void(const QString&)> failed)
{
    if (!m_model.isOpen() || m_model.isCounted())
        return;
    const int run = m_runs;
    // Only the connection's name and a copy of the SQL go to the worker, which reads through its
    // own connection and does not touch m_db or the model.
    BackgroundJob::start<Result<QVector<qint64>>>(
        owner,
        [connection = m_db.connectionName(), sql = m_model.sql()](JobControl&) {
            return AnalysisResultModel::readKeysOnOwnConnection(connection, sql);
        },
        [this, run, failed](const Result<QVector<qint64>>& keys) {
            // A count started before a later run() belongs to another result and is dropped.
            if (run != m_runs)
                return;
            if (keys)
                m_model.takeKeys(*keys);
            else
                failed(keys.error());
        });
}

Result<ColumnSum> AnalysisSession::sum(int column) const
{
    const AnalysisSql& sql = m_model.sql();
    if (!m_model.isOpen() || column < 0 || column >= sql.columns.size() || !sql.columns.at(column).numeric())
        return Result<ColumnSum>::failure(QStringLiteral("숫자 필드를 선택하십시오."));
    // The outer query sums over the rows the grid shows, without their ORDER BY; for a grouped
    // kind COUNT(*) counts the groups, not the source rows.
    const QString statement
        = QStringLiteral("SELECT SUM(R.%1), COUNT(*) FROM (SELECT %2%3) R")
              .arg(SqlDialect::quoted(sql.columns.at(column).name), sql.selectList(), sql.fromClause());
    QSqlQuery q(m_db);
    const Status read = AnalysisResultModel::exec(q, statement, sql.bound);
    if (!read)
        return Result<ColumnSum>::failure(read.error());
    ColumnSum figures;
    if (q.next()) {
        figures.sum = q.value(0).toDouble();
        figures.rows = q.value(1).toLongLong();
    }
    // With no rows the average stays 0 rather than dividing by zero; for example, a sum of 300
    // over 4 rows gives 75.
    figures.average = figures.rows > 0 ? figures.sum / double(figures.rows) : 0;
    return figures;
}

Result<MailingList> AnalysisSession::mailingList(const QString& orderField) const
{
    const Result<AnalysisSql> sql = AnalysisQueries::mailingList(m_request, orderField);
    if (!sql)
        return Result<MailingList>::failure(sql.error());
    QSqlQuery q(m_db);
    const Status read = AnalysisResultModel::exec(q, sql->select(), sql->bound);
    if (!read)
        return Result<MailingList>::failure(read.error());
    MailingList list;
    // Columns are read by position, so the mailing list's select must list them in this order.
    while (q.next()) {
        MailingEntry e;
        e.Gono = q.value(0).toString();
        e.Name = q.value(1).toString();
        e.Tel = q.value(2).toString();
        e.Hp = q.value(3).toString();
        e.Email = q.value(4).toString();
        e.Zipcode = q.value(5).toString();
        e.Addr1 = q.value(6).toString();
        e.Addr2 = q.value(7).toString();
        e.YBirthday = q.value(8).toString();
        e.YMarryday = q.value(9).toString();
        e.Dmyn = q.value(10).toString();
        list.append(e);
    }
    return list;
}
