#pragma once

#include "office/AttendanceReports.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;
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

    QDateEdit* dateEdit() const { return m_edtDate; }
    QRadioButton* choice(AttendanceReports::Kind kind) const;
    QPushButton* printButton() const { return m_btnPrint; }

    void btnPrintClick();

private:
    AttendanceReports::Kind chosenKind() const;

    TDm& m_dm;
    QString m_designerName;
    QDateEdit* m_edtDate = nullptr;
    QList<QRadioButton*> m_choices; // in the order of AttendanceReports::Kind
    QPushButton* m_btnPrint = nullptr;
};
