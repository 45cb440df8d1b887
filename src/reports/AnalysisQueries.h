#pragma once

#include "AnalysisRequest.h"
#include "AnalysisSql.h"
#include "common/Result.h"

// Where the takings kinds (6, 7 and 8) add up: the totals kept by day, or the
// visit and sale rows themselves (the same figures, read the long way).
enum class TakingsSource
{
    KeptTotals,
    Rows,
};

// The SQL of the nine analyses and of the four mailing lists. Table and
// column names come from the catalogue; the period, the designer and the
// bounds of the conditions are bound values.
class AnalysisQueries
{
public:
    // Fails when a condition or the sort names a column the kind does not
    // have (kinds 5 to 8 take neither and ignore them).
    static Result<AnalysisSql> analysis(const AnalysisRequest& request,
                                        TakingsSource source = TakingsSource::KeptTotals);

    // The customers of the analysis's rows that allow mailings, each once,
    // ordered by `orderField` ("Gono" or "Zipcode"). Kinds 0, 1, 2 and 4.
    static Result<AnalysisSql> mailingList(const AnalysisRequest& request, const QString& orderField);

    // The result columns of a kind with their captions.
    static QList<AnalysisColumn> columns(AnalysisKind kind);
};
