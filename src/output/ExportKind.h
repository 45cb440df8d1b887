#pragma once

#include <QList>
#include <QString>
#include <optional>

// The file kinds a grid can be written to, in the order the save dialog
// offers them.
enum class ExportKind
{
    Text, // tab-separated, UTF-8
    Csv, // RFC 4180, UTF-8 with a byte-order mark
    Html, // one complete page
    Rtf, // one table
    Xls, // Excel 97-2003 workbook
    Xlsx, // Excel workbook
};

// Which names the save dialog gives the kinds: the list windows keep those
// of their grid component ("Text files (*.txt)" ...), the analysis screen
// has its own ("텍스트 파일 (*.txt)" ...).
enum class ExportNaming
{
    ListWindow,
    Analysis,
};

class ExportKinds
{
public:
    static QList<ExportKind> all();
    // "Text files (*.txt)" or "텍스트 파일 (*.txt)" ...
    static QString filterText(ExportKind kind, ExportNaming naming = ExportNaming::ListWindow);
    // "txt", "csv", "htm", "rtf", "xls", "xlsx"
    static QString extension(ExportKind kind);
    // All filter texts of one naming joined for a file dialog.
    static QString saveFilter(ExportNaming naming = ExportNaming::ListWindow);
    // The kind a filter text of either naming names.
    static std::optional<ExportKind> kindOfFilter(const QString& filterText);
    // The kind whose extension the file name ends with (ignoring case).
    static std::optional<ExportKind> kindOfFileName(const QString& fileName);
    // The name to write: when its last characters (as many as the extension
    // has) differ from the kind's extension, ignoring case, "." and the
    // extension are appended.
    static QString fileNameFor(const QString& fileName, ExportKind kind);
};
