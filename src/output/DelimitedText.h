#pragma once

class ExportSource;
class QIODevice;

// The grid as lines of fields, captions first, lines ended by CR LF. Numbers
// are written as stored, without separators and with a dot for decimals.
class DelimitedText
{
public:
    // Tab-separated UTF-8; tabs and line breaks inside a value become blanks.
    static bool writeTabbed(const ExportSource& source, QIODevice& out);
    // RFC 4180 with a UTF-8 byte-order mark. A text value that a spreadsheet
    // would run as a formula gets a leading apostrophe.
    static bool writeCsv(const ExportSource& source, QIODevice& out);
};
