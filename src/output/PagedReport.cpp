/*
 * Writes any PagedReport as a PDF: a 600 dpi QPdfWriter titled with the report's title renders
 * every page into a QSaveFile, which replaces the chosen name only after rendering and the commit
 * both succeed. A new file is then shared with UserFiles.
 */
#include "PagedReport.h"

#include "common/ErrorDetails.h"
#include "common/UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int pdfResolution = 600;

} // namespace

Status PagedReport::writePdf(const QString& fileName) const
{
    auto failed = [&fileName](const QString& reason) {
        return Status::failure(
            QStringLiteral("PDF 파일을 저장하지 못했습니다.\n%1").arg(QDir::toNativeSeparators(fileName))
            + ErrorDetails::mark(reason));
    };
    const bool isNew = !QFileInfo::exists(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(pdfResolution);
        pdf.setTitle(title());
        pdf.setCreator(QStringLiteral("미용실 관리"));
        const Result<int> pages = render(pdf);
        if (!pages) {
            file.cancelWriting();
            return failed(pages.error());
        }
    }
    if (!file.commit())
        return failed(file.errorString());
    // A file written over keeps the permissions it had.
    if (isNew)
        UserFiles::shareAsTheUsers(fileName);
    return Status::success();
}
