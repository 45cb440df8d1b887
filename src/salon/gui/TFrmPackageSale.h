#pragma once

#include "salon/PrepaidPackage.h"
#include "settings/SetupRow.h"

#include <QDialog>
#include <QList>

class DayEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDm;

// "정액권 판매": sells a prepaid package to the register's customer: the
// kind, the price paid (the kind's price unless changed), the day, the
// payment kind, the card company and the designer. OK records the sale,
// its account book row and the package in one step.
class TFrmPackageSale : public QDialog
{
    Q_OBJECT

public:
    TFrmPackageSale(TDm& dm, qint64 customerNo, QWidget* parent = nullptr);

    // Runs the dialog for the customer; the new package's counter, 0 when
    // nothing was sold (no kinds set up yet: said so).
    static qint64 sell(TDm& dm, qint64 customerNo, QWidget* parent);

    QComboBox* kindList() const { return m_cmbKind; }
    QLineEdit* priceEdit() const { return m_edtPrice; }
    DayEdit* dateEdit() const { return m_edtDate; }
    QComboBox* payKindList() const { return m_cmbPayKind; }
    QComboBox* cardList() const { return m_cmbCard; }
    QComboBox* designerList() const { return m_cmbDesigner; }
    QPushButton* okButton() const { return m_btnOk; }
    qint64 storedPackageNo() const { return m_storedNo; }

private:
    void kindChanged(int index);
    void btnOkClick();

    TDm& m_dm;
    qint64 m_customerNo;
    SetupRow m_setup;
    QList<PackageKind> m_kinds;
    qint64 m_storedNo = 0;

    QLabel* m_lblCustomer = nullptr;
    QComboBox* m_cmbKind = nullptr;
    QLabel* m_lblKind = nullptr;
    QLineEdit* m_edtPrice = nullptr;
    DayEdit* m_edtDate = nullptr;
    QComboBox* m_cmbPayKind = nullptr;
    QComboBox* m_cmbCard = nullptr;
    QComboBox* m_cmbDesigner = nullptr;
    QPushButton* m_btnOk = nullptr;
};
