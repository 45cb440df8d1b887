/*
 * Maps each export kind to its save-dialog filter and its file extension through one table. The
 * table's order is also the order of all() and of the dialog's filters. Lookups go both ways: from
 * a kind to its texts, and from a chosen filter or a file name back to a kind.
 */
#include "ExportKind.h"

namespace {

struct KindInfo
{
    ExportKind kind;
    const char* filter;
    const char* extension;
};

// The filters are read as UTF-8 because one of them holds Korean text.
constexpr KindInfo kinds[] = {
    {ExportKind::Text, "Text files (*.txt)", "txt"},
    {ExportKind::Csv, "Comma separated values (*.csv)", "csv"},
    {ExportKind::Html, "HTML file (*.htm)", "htm"},
    {ExportKind::Rtf, "Rich Text Format (*.rtf)", "rtf"},
    {ExportKind::Xls, "Microsoft Excel Workbook (*.xls)", "xls"},
    {ExportKind::Xlsx, "Excel 통합 문서 (*.xlsx)", "xlsx"},
};

const KindInfo& infoOf(ExportKind kind)
{
    for (const KindInfo& info : kinds)
        if (info.kind == kind)
            return info;
    // An unknown kind falls back to the first entry, Text.
    return kinds[0];
}

} // namespace

QList<ExportKind> ExportKinds::all()
{
    QList<ExportKind> list;
    for (const KindInfo& info : kinds)
        list << info.kind;
    return list;
}

QString ExportKinds::filterText(ExportKind kind)
{
    return QString::fromUtf8(infoOf(kind).filter);
}

QString ExportKinds::extension(ExportKind kind)
{
    return QLatin1String(infoOf(kind).extension);
}

QString ExportKinds::saveFilter()
{
    QStringList filters;
    for (const KindInfo& info : kinds)
        filters << QString::fromUtf8(info.filter);
    // ";;" is the separator Qt file dialogs use between filters.
    return filters.join(QLatin1String(";;"));
}

std::optional<ExportKind> ExportKinds::kindOfFilter(const QString& filterText)
{
    // Only an exact match with a filter as saveFilter() wrote it is found.
    for (const KindInfo& info : kinds)
        if (filterText == QString::fromUtf8(info.filter))
            return info.kind;
    return std::nullopt;
}

std::optional<ExportKind> ExportKinds::kindOfFileName(const QString& fileName)
{
    // Longest extension first, so that "a.xlsx" is not taken for "xls".
    std::optional<ExportKind> found;
    qsizetype foundLength = 0;
    for (const KindInfo& info : kinds) {
        const QString suffix = QLatin1Char('.') + QLatin1String(info.extension);
        // Example: "Report.CSV" ends with ".csv" when case is ignored, so it gives Csv; a name
        // with none of the listed suffixes gives no kind.
        if (fileName.endsWith(suffix, Qt::CaseInsensitive) && suffix.size() > foundLength) {
            found = info.kind;
            foundLength = suffix.size();
        }
    }
    return found;
}

QString ExportKinds::fileNameFor(const QString& fileName, ExportKind kind)
{
    const QString ext = extension(kind);
    // The tail is compared with the extension ignoring case: "a.TXT" for Text is kept as it is,
    // while "a.txt" for Csv becomes "a.txt.csv".
    if (fileName.right(ext.size()).compare(ext, Qt::CaseInsensitive) == 0)
        return fileName;
    return fileName + QLatin1Char('.') + ext;
}
