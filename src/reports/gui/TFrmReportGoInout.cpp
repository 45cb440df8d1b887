/*
 * Loads one customer's sheet from the data module's database and opens it in the print preview; if
 * the load fails, its error is shown in a dialog instead.
 */
#include "TFrmReportGoInout.h"

#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "output/gui/ReportPreview.h"
#include "reports/CustomerSheet.h"

void TFrmReportGoInout::preview(QWidget* parent, TDm& dm, qint64 customerNo)
{
    const Result<CustomerSheet> sheet = CustomerSheet::load(dm.database(), customerNo);
    if (!sheet) {
        Dialogs::instance().error(parent, sheet.error());
        return;
    }
    ReportPreview::show(parent, *sheet);
}
