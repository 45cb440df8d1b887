#pragma once

#include "shell/gui/ListWindow.h"

class QLabel;
class ResultModel;
class TDm;

// "정액권 현황": prepaid packages sold, spent and outstanding in a period,
// a row for each kind, and the sum the salon still owes on the period's
// last day. "출력" and "저장" take the grid as it is shown.
class TFrmPackageReport : public ListWindow
{
    Q_OBJECT

public:
    TFrmPackageReport(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    void btnSearchClick();
    void btnPrintClick();
    void btnSaveClick();
    QLabel* liabilityLabel() const { return m_liability; }

private:
    QString periodText() const;

    TDm& m_dm;
    ResultModel* m_rows = nullptr;
    QLabel* m_liability = nullptr;
};
