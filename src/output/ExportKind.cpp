/*
 * One table gives each kind its two dialog filter texts and its extension, and every lookup scans
 * it in order, so the table's order is the order the save dialog offers. Kinds are found from a
 * filter text of either naming or from a file name's ending. fileNameFor appends the extension
 * where the name does not already end with it.
 */
#include "ExportKind.h"

namespace {

struct KindInfo
{
    ExportKind kind;
    const char* listFilter;
    const char* analysisFilter;
    const char* extension;

    QString filter(ExportNaming naming) const
    {
        return QString::fromUtf8(naming == ExportNaming::Analysis ? analysisFilter : listFilter);
    }
};

constexpr KindInfo kinds[] = {
    {ExportKind::Text, "Text files (*.txt)", "텍스트 파일 (*.txt)", "txt"},
    {ExportKind::Csv, "Comma separated values (*.csv)", "쉼표 구분자 텍스트 파일 (*.csv)", "csv"},
    {ExportKind::Html, "HTML file (*.htm)", "HTML 파일 (*.htm)", "htm"},
    {ExportKind::Rtf, "Rich Text Format (*.rtf)", "서식있는 텍스트 파일(*.rtf)", "rtf"},
    {ExportKind::Xls, "Microsoft Excel Workbook (*.xls)", "엑셀 파일 (*.xls)", "xls"},
    {ExportKind::Xlsx, "Excel 통합 문서 (*.xlsx)", "Excel 통합 문서 (*.xlsx)", "xlsx"},
};

// A kind missing from the table falls back to the first entry, Text.
const KindInfo& infoOf(ExportKind kind)
{
    for (const KindInfo& info : kinds)
        if (info.kind == kind)
            return info;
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

QString ExportKinds::filterText(ExportKind kind, ExportNaming naming)
{
    return infoOf(kind).filter(naming);
}

QString ExportKinds::extension(ExportKind kind)
{
    return QLatin1String(infoOf(kind).extension);
}

QString ExportKinds::saveFilter(ExportNaming naming)
{
    QStringList filters;
    for (const KindInfo& info : kinds)
        filters << info.filter(naming);
    // ";;" is the separator QFileDialog expects between filters.
    return filters.join(QLatin1String(";;"));
}

std::optional<ExportKind> ExportKinds::kindOfFilter(const QString& filterText)
{
    // Only an exact match with one of the two texts counts; any other text gives no kind.
    for (const KindInfo& info : kinds)
        if (filterText == info.filter(ExportNaming::ListWindow)
            || filterText == info.filter(ExportNaming::Analysis))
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
        // When several suffixes match, the longest wins, and among equal lengths the earlier entry
        // is kept.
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
    // Only the last characters are compared, without the dot, so "reportxls" is kept for Xls,
    // while "report.txt" for Csv becomes "report.txt.csv".
    if (fileName.right(ext.size()).compare(ext, Qt::CaseInsensitive) == 0)
        return fileName;
    return fileName + QLatin1Char('.') + ext;
}
