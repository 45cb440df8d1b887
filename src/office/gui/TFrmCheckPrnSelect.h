#pragma once

#include "office/AttendanceReports.h"

#include <QDialog>

class DayEdit;
class QPushButton;
class QComboBox;
class TDm;

// "근태 보고서 출력": the reference day and the choice of the daily sheet,
// one designer's sheet or the monthly totals; "출력" shows the chosen
// report in the print preview ("정보가 없습니다." when it has no rows) and
// the dialog stays open for the next one; "닫기" closes it.
class TFrmCheckPrnSelect : public QDialog
{
    Q_OBJECT

public:
    // `designerName`: the current designer, offered for the personal sheet.
    TFrmCheckPrnSelect(TDm& dm, const QString& designerName, QWidget* parent = nullptr);

    DayEdit* dateEdit() const { return m_edtDate; }
    // The choice of report, in the order of AttendanceReports::Kind.
    QComboBox* choiceList() const { return m_cmbChoice; }
    QPushButton* printButton() const { return m_btnPrint; }

    void btnPrintClick();

private:
    TDm& m_dm;
    QString m_designerName;
    DayEdit* m_edtDate = nullptr;
    QComboBox* m_cmbChoice = nullptr;
    QPushButton* m_btnPrint = nullptr;
};
