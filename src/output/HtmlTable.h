#pragma once

class ExportSource;
class QIODevice;
class QString;

// The grid as one complete UTF-8 HTML page holding a table; numbers with the
// grid's separators but all their decimals (ExportSource::exactText).
class HtmlTable
{
public:
    static bool write(const ExportSource& source, const QString& title, QIODevice& out);
};
