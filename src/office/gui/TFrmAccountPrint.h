#pragma once

#include "office/AccountReports.h"

#include <QDialog>

class DayEdit;
class QPushButton;
class QComboBox;
class TDm;

// "인쇄": chooses one of the account book's three printouts and its period,
// shows it in the print preview and closes with the preview.
class TFrmAccountPrint : public QDialog
{
    Q_OBJECT

public:
    TFrmAccountPrint(TDm& dm, const QDate& from, const QDate& to, QWidget* parent = nullptr);

    QPushButton* printButton() const { return m_btnPrint; }
    DayEdit* fromEdit() const { return m_sDate; }
    DayEdit* toEdit() const { return m_eDate; }
    QComboBox* reportList() const { return m_cmbReport; }
    AccountReports::Kind chosen() const;

    void btnPrintClick();

private:
    TDm& m_dm;
    QComboBox* m_cmbReport = nullptr;
    DayEdit* m_sDate = nullptr;
    DayEdit* m_eDate = nullptr;
    QPushButton* m_btnPrint = nullptr;
};
