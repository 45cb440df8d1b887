/*
 * Writes an ExportSource to a file in the format ExportKind names, each format handled by its own
 * writer streaming into a QSaveFile. The chosen name is replaced only after the writer succeeds
 * and the commit succeeds; any earlier failure cancels the temporary file and returns a failure
 * naming the file. A file that did not exist before is then passed to UserFiles::shareAsTheUsers.
 */
#include "GridExport.h"

#include "BiffWorkbook.h"
#include "DelimitedText.h"
#include "ExportSource.h"
#include "HtmlTable.h"
#include "RtfTable.h"
#include "XlsxTable.h"
#include "common/ErrorDetails.h"
#include "common/UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The Korean message carries the file in native separators, followed by the reason marked as error
// details.
Status failed(const QString& fileName, const QString& reason)
{
    return Status::failure(
        QStringLiteral("파일을 저장하지 못했습니다.\n%1").arg(QDir::toNativeSeparators(fileName))
        + ErrorDetails::mark(reason));
}

} // namespace

Status GridExport::write(const ExportSource& source, const QString& fileName, ExportKind kind)
{
    // Checked before saving, because after the commit the file exists either way.
    const bool isNew = !QFileInfo::exists(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(fileName, file.errorString());
    QString reason;
    bool written = false;
    switch (kind) {
    case ExportKind::Text:
        written = DelimitedText::writeTabbed(source, file);
        break;
    case ExportKind::Csv:
        written = DelimitedText::writeCsv(source, file);
        break;
    case ExportKind::Html:
        written = HtmlTable::write(source, QFileInfo(fileName).completeBaseName(), file);
        break;
    case ExportKind::Rtf:
        written = RtfTable::write(source, file);
        break;
    case ExportKind::Xls:
        written = BiffWorkbook::write(source, file);
        break;
    case ExportKind::Xlsx:
        written = XlsxTable::write(source, file, &reason);
        break;
    }
    if (!written) {
        // Read before cancelWriting; only the Xlsx writer fills `reason`, so every other format
        // reports the device's error.
        const QString deviceError = file.errorString();
        file.cancelWriting();
        return failed(fileName, reason.isEmpty() ? deviceError : reason);
    }
    if (!file.commit())
        return failed(fileName, file.errorString());
    // A file written over keeps the permissions it had.
    if (isNew)
        UserFiles::shareAsTheUsers(fileName);
    return Status::success();
}
