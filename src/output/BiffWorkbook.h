#pragma once

class ExportSource;
class QIODevice;

// An Excel 97-2003 workbook (BIFF8 in a compound document) with the grid on
// worksheets: captions in the first row (bold), then one row per grid row.
// Texts go to the shared string table (never read as formulas), numbers are
// numbers in the format the grid shows them in. A sheet holds at most 65,535
// grid rows; longer grids continue on further sheets, each with its captions.
class BiffWorkbook
{
public:
    static bool write(const ExportSource& source, QIODevice& out);
};
