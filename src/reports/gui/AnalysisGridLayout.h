#pragma once

#include "reports/AnalysisKind.h"

#include <QString>

class AnalysisResultModel;
class QTableView;

// The analysis grid's columns: each kind keeps its own layout in the
// settings file (a section per kind, keyed by field name).
namespace AnalysisGridLayout {

// A kind shown anew starts with its columns as the kind defines them: in
// model order, default width, its hidden columns hidden, unsorted.
void startKind(QTableView& grid, const AnalysisResultModel& model);

// The layout of the kind shown, kept in the settings file of the program folder.
void save(const QTableView& grid, const AnalysisResultModel& model, AnalysisKind kind,
          const QString& programFolder);
// Leaves the grid as it is when the settings file or the kind's section is missing.
void restore(QTableView& grid, const AnalysisResultModel& model, AnalysisKind kind,
             const QString& programFolder);

} // namespace AnalysisGridLayout
