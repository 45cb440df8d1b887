/*
 * Shows paged reports in a print preview that has an extra save-to-PDF action, and builds grid
 * reports from a table view's visible columns. Two static hooks, set by the testing setters, take
 * over show. The paged hook takes every document; the tabular hook takes only ReportDocument
 * instances. savePdf asks for a name, adds the .pdf suffix when it is absent, and reports a
 * writePdf failure in an error dialog.
 */
#include "ReportPreview.h"

#include "ViewColumns.h"
#include "common/gui/Dialogs.h"
#include "reports/ExportSource.h"
#include "reports/GridReport.h"
#include "reports/ReportDocument.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTableView>
#include <QToolBar>

namespace {

// Function-local statics: each hook lasts until it is replaced, and an empty function means no
// hook.
std::function<void(const ReportDocument&)>& presenter()
{
    static std::function<void(const ReportDocument&)> hook;
    return hook;
}

std::function<void(const PagedReport&)>& pagedPresenter()
{
    static std::function<void(const PagedReport&)> hook;
    return hook;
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
    // The paged hook wins over the tabular one when both are set.
    if (pagedPresenter()) {
        pagedPresenter()(document);
        return;
    }
    if (const auto* tabular = dynamic_cast<const ReportDocument*>(&document); tabular && presenter()) {
        presenter()(*tabular);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("미리보기 - ") + document.title());
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview, [&preview, &document](QPrinter* target) {
            const Result<int> pages = document.render(*target);
            if (!pages)
                Dialogs::instance().error(&preview, QStringLiteral("인쇄하지 못했습니다.\n") + pages.error());
        });
    // The action goes on the dialog's own toolbar. When no toolbar is found, no PDF action is
    // added.
    if (QToolBar* toolBar = preview.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* savePdfAction = toolBar->addAction(QStringLiteral("PDF로 저장"));
        savePdfAction->setObjectName(QStringLiteral("actSavePdf"));
        QObject::connect(savePdfAction, &QAction::triggered, &preview,
                         [&preview, &document] { savePdf(&preview, document); });
    }
    // Takes the screen's full available height and trims a tenth of the width from each side. For
    // example, 1920 available pixels leave a width of 1536. Without a parent the dialog keeps its
    // default size.
    if (const QScreen* screen = parent ? parent->screen() : nullptr) {
        const QRect area = screen->availableGeometry();
        preview.setGeometry(area.adjusted(area.width() / 10, 0, -area.width() / 10, 0));
    }
    preview.exec();
}

void ReportPreview::showGrid(QWidget* parent, const QTableView& grid, const QString& title,
                             const QStringList& headingLines)
{
    // A grid without a model shows nothing.
    if (!grid.model())
        return;
    show(parent,
         GridReport::build(ExportSource(*grid.model(), ViewColumns::visible(grid)), title, headingLines));
}

bool ReportPreview::savePdf(QWidget* parent, const PagedReport& document)
{
    const QString typed = Dialogs::instance().chooseSaveFile(parent, QStringLiteral("PDF로 저장"),
                                                             QDir::home().filePath(document.title()),
                                                             QStringLiteral("PDF 파일 (*.pdf)"));
    // An empty name writes nothing and returns false.
    if (typed.isEmpty())
        return false;
    // Adds .pdf unless the name already ends with it in any letter case: "report" becomes
    // "report.pdf", while "Report.PDF" stays as typed.
    const QString fileName
        = typed.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? typed : typed + QLatin1String(".pdf");
    const Status written = document.writePdf(fileName);
    if (!written) {
        Dialogs::instance().error(parent, written.error());
        return false;
    }
    return true;
}
