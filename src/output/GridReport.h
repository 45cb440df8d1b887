#pragma once

#include "ReportDocument.h"

class ExportSource;

// The printout of a grid as it is shown: its chosen columns with their
// captions and shown values, right-aligned where the grid aligns right,
// each column as wide as its widest text and all fitted to the page width
// (a grid too wide for a portrait page as `wide` says).
class GridReport
{
public:
    static ReportDocument build(const ExportSource& source, const QString& title,
                                const QStringList& headingLines = {},
                                WideReport wide = WideReport::SmallerOnPortrait);
};
