#pragma once

#include "AnalysisRequest.h"
#include "AnalysisResultModel.h"
#include "common/MailingList.h"

#include <QSqlDatabase>
#include <functional>

// The sum and the average of one column over the whole result.
struct ColumnSum
{
    double sum = 0;
    double average = 0;
    qint64 rows = 0;
};

// The report screen's analysis: the request it builds up (kind, period,
// designer, conditions, sort), the result it shows, the sum of a column and
// the mailing list of the result's customers. Every figure is computed by
// the engine over the whole result, never by reading it row by row.
class AnalysisSession
{
public:
    explicit AnalysisSession(QSqlDatabase db);

    AnalysisResultModel& model() { return m_model; }
    const AnalysisResultModel& model() const { return m_model; }
    const AnalysisRequest& request() const { return m_request; }

    // A new kind starts with no conditions and no sort.
    void choose(AnalysisKind kind);
    void setPeriod(const QString& start, const QString& end);
    void setDesigner(const QString& name) { m_request.designer = name; }
    ConditionList& conditions() { return m_request.conditions; }
    void setSort(const QString& field, bool descending);
    void clearSort();

    // Reads the first page of the result (see AnalysisResultModel).
    Status run();
    // Reads the whole result's size.
    Status countAll() { return m_model.countAll(); }
    // The same off the window's thread: the model takes the count when it
    // arrives, unless the analysis ran again meanwhile; `failed` gets the
    // text of a failure. The job belongs to `owner`.
    void countInBackground(QObject* owner, std::function<void(const QString&)> failed);

    Result<ColumnSum> sum(int column) const;
    // The customers of the result that allow mailings (kinds 0, 1, 2, 4),
    // by customer number ("Gono") or by postal code ("Zipcode").
    Result<MailingList> mailingList(const QString& orderField) const;

private:
    QSqlDatabase m_db;
    AnalysisRequest m_request;
    AnalysisResultModel m_model;
    int m_runs = 0;
};
