#pragma once

#include "common/MailingList.h"
#include "output/PagedReport.h"

#include <QList>
#include <QPointF>

// One address label: the customer number ("N" for a label left blank), the
// two address lines, the name and the postal code.
struct AddressLabel
{
    QString cardno;
    QString juso1;
    QString juso2;
    QString gname;
    QString zipcode;

    bool blank() const { return cardno == QLatin1String("N"); }
};

// Address labels on A4 sheets of sixteen (two columns of eight, running down
// the left column and then down the right one), in the list's order after the
// positions left blank at the start of the first sheet.
class AddressLabelSheet : public PagedReport
{
public:
    static constexpr int labelsPerSheet = 16;
    static constexpr int labelsPerColumn = 8;
    // Page margins and the label's size, in millimetres.
    static constexpr double marginLeft = 5;
    static constexpr double marginTop = 16;
    static constexpr double columnWidth = 101.5;
    static constexpr double labelHeight = 33.9;

    AddressLabelSheet(int blanks, const MailingList& customers);

    const QList<AddressLabel>& labels() const { return m_labels; }
    int pageCount() const;
    // The top left corner of a label position (counted over all sheets from
    // 0) on its page, in millimetres from the page's corner.
    static QPointF labelCorner(int position);

    QString title() const override { return QStringLiteral("DM 라벨"); }
    Result<int> render(QPagedPaintDevice& device) const override;

private:
    QList<AddressLabel> m_labels;
};
