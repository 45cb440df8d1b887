/*
 * Shows reports in a Qt print preview and saves them as PDFs. show() hands the document to a test
 * hook if one is set; otherwise it opens the preview, whose paint callback renders onto whatever
 * printer the preview supplies. showPages does the same for printer-only pages at a fixed 300 dpi.
 * The preview's tool bar gains a "PDF로 저장" action that calls back into savePdf or savePagesPdf,
 * and PreviewKeys then gives the tools their keys.
 */
#include "ReportPreview.h"

#include "PreviewKeys.h"
#include "ViewColumns.h"
#include "common/FilePath.h"
#include "common/gui/Dialogs.h"
#include "output/ExportSource.h"
#include "output/GridReport.h"
#include "output/ReportDocument.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTableView>
#include <QToolBar>

namespace {

std::function<void(const ReportDocument&)>& presenter()
{
    // Function-local statics hold the test hooks; an empty function means no hook.
    static std::function<void(const ReportDocument&)> hook;
    return hook;
}

std::function<void(const PagedReport&)>& pagedPresenter()
{
    static std::function<void(const PagedReport&)> hook;
    return hook;
}

// The name of the PDF to write, asked with `title` offered; ".pdf" is added
// when the name has no such ending. Empty when the user cancelled.
QString askPdfName(QWidget* parent, const QString& title)
{
    const QString typed = Dialogs::instance().chooseSaveFile(parent, QStringLiteral("PDF로 저장"),
                                                             FilePath::join(QDir::homePath(), title),
                                                             QStringLiteral("PDF 파일 (*.pdf)"));
    if (typed.isEmpty())
        return {};
    // The ending check ignores case: "목록.PDF" is kept as it is, while "목록" becomes "목록.pdf".
    return typed.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? typed : typed + QLatin1String(".pdf");
}

// Pages that only draw themselves on a printer go into the PDF through a PDF printer.
void savePagesPdf(QWidget* parent, const QString& title, const std::function<Status(QPrinter&)>& paint,
                  int resolution)
{
    const QString fileName = askPdfName(parent, title);
    if (fileName.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(resolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(title);
    // paint draws straight into the PDF printer, and its Status decides whether an error message
    // appears.
    const Status painted = paint(printer);
    if (!painted)
        Dialogs::instance().error(parent,
                                  QStringLiteral("PDF 파일을 저장하지 못했습니다.\n") + painted.error());
}

// The preview window: `paint` draws the pages on the preview or the chosen
// printer; `savePdf` is the tool bar's "PDF로 저장". The window's keys come
// from PreviewKeys.
void openPreview(QWidget* parent, const QString& title, const std::function<Status(QPrinter&)>& paint,
                 const std::function<void(QWidget*)>& savePdf, int resolution = 0)
{
    QPrinter printer(QPrinter::HighResolution);
    // Zero keeps the high-resolution default of the printer; showPages passes 300.
    if (resolution > 0)
        printer.setResolution(resolution);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("미리보기 - ") + title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&preview, &paint](QPrinter* target) {
                         const Status painted = paint(*target);
                         if (!painted)
                             Dialogs::instance().error(
                                 &preview, QStringLiteral("인쇄하지 못했습니다.\n") + painted.error());
                     });
    QAction* savePdfAction = nullptr;
    if (QToolBar* toolBar = preview.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        savePdfAction = toolBar->addAction(QStringLiteral("PDF로 저장"));
        QObject::connect(savePdfAction, &QAction::triggered, &preview,
                         [&preview, &savePdf] { savePdf(&preview); });
    }
    // Called after the action is added so the save tool can get its keys; with no tool bar the
    // action stays null.
    PreviewKeys::install(preview, savePdfAction);
    if (const QScreen* screen = parent ? parent->screen() : nullptr) {
        const QRect area = screen->availableGeometry();
        // Full available height, with a tenth of the width trimmed from each side: on an area 1920
        // pixels wide, the preview is 1536 wide and starts 192 in.
        preview.setGeometry(area.adjusted(area.width() / 10, 0, -area.width() / 10, 0));
    }
    preview.exec();
}

} // namespace

void ReportPreview::setPagedPresenterForTesting(std::function<void(const PagedReport&)> hook)
{
    pagedPresenter() = std::move(hook);
}

void ReportPreview::setPresenterForTesting(std::function<void(const ReportDocument&)> hook)
{
    presenter() = std::move(hook);
}

void ReportPreview::show(QWidget* parent, const PagedReport& document)
{
    if (pagedPresenter()) {
        pagedPresenter()(document);
        return;
    }
    // The tabular hook sees only ReportDocument reports; any other kind falls through to the
    // preview.
    if (const auto* tabular = dynamic_cast<const ReportDocument*>(&document); tabular && presenter()) {
        presenter()(*tabular);
        return;
    }
    openPreview(
        parent, document.title(), [&document](QPrinter& target) { return document.render(target).status(); },
        [&document](QWidget* preview) { savePdf(preview, document); });
}

void ReportPreview::showPages(QWidget* parent, const QString& title,
                              const std::function<Status(QPrinter&)>& paint)
{
    // Such pages come as pictures; at the printer's full resolution they
    // would take seconds and hundreds of megabytes a page.
    constexpr int resolution = 300;
    // title and paint are captured by reference; they outlive the modal preview.
    openPreview(
        parent, title, paint,
        [&title, &paint](QWidget* preview) { savePagesPdf(preview, title, paint, resolution); }, resolution);
}

void ReportPreview::showGrid(QWidget* parent, const QTableView& grid, const QString& title,
                             const QStringList& headingLines, WideReport wide)
{
    if (!grid.model())
        return;
    // The model and the visible column order are read now; a view without a model shows nothing.
    show(parent,
         GridReport::build(ExportSource(*grid.model(), ViewColumns::visible(grid)), title, headingLines,
                           wide));
}

bool ReportPreview::savePdf(QWidget* parent, const PagedReport& document)
{
    const QString fileName = askPdfName(parent, document.title());
    if (fileName.isEmpty())
        return false;
    // Errors are shown to the user here, so the result only tells whether a file was written.
    const Status written = document.writePdf(fileName);
    if (!written) {
        Dialogs::instance().error(parent, written.error());
        return false;
    }
    return true;
}
