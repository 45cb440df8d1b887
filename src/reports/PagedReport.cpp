/*
 * Renders the report into a PDF written through QSaveFile, so an existing file is replaced only
 * when commit succeeds. Every failure returns a Status that carries the native path and the
 * reason.
 */
#include "PagedReport.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int pdfResolution = 600;

} // namespace

Status PagedReport::writePdf(const QString& fileName) const
{
    auto failed = [&fileName](const QString& reason) {
        return Status::failure(QStringLiteral("PDF 파일을 저장하지 못했습니다.\n%1\n(%2)")
                                   .arg(QDir::toNativeSeparators(fileName), reason));
    };
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    {
        // The writer lives only in this block, so it is gone before commit closes and renames the
        // file.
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
    return Status::success();
}
