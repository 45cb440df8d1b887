#pragma once

#include <QString>

class ExportSource;
class QIODevice;

// The grid as an Excel workbook (xlsx) on one sheet: bold captions, texts as
// strings (never formulas), numbers as numbers in the format the grid shows.
class XlsxTable
{
public:
    // The workbook is made in a temporary file and then copied to `out`.
    // False with `error` set when the library or the device fails.
    static bool write(const ExportSource& source, QIODevice& out, QString* error);
};
