#pragma once

class ExportSource;
class QIODevice;

// The grid as an RTF document holding one table with ruled cells. Every
// character outside ASCII is written as a \uN? escape, so the file is
// plain ASCII and readers of any code page keep the Hangul. Numbers as in
// the HTML page: separators, never rounded.
class RtfTable
{
public:
    static bool write(const ExportSource& source, QIODevice& out);
};
