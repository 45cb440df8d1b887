#pragma once

#include "AnalysisCondition.h"
#include "AnalysisKind.h"

// What the report screen asks for: the kind, the period as stored dates
// ("YYYY-MM-DD"), the designer of kind 4, the conditions and the sort.
struct AnalysisRequest
{
    AnalysisKind kind = AnalysisKind::Customers;
    QString start;
    QString end;
    QString designer;
    ConditionList conditions;
    QString sortField; // a column name of the result; empty: no sort
    bool descending = false;
};
