#pragma once

#include "salon/Reservation.h"

#include <QDialog>

class QComboBox;
class DayEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDm;

// "예약 추가" / "예약 수정": one appointment. "찾기" lists the registered
// customers whose name begins with the typed name; Enter or a double click
// on one copies its name and telephone numbers. "확인" stores the booking
// (the time must be blank or a valid 24-hour "hh:mm"), "취소" and Esc store
// nothing.
class TFrmYeyakInput : public QDialog
{
    Q_OBJECT

public:
    TFrmYeyakInput(TDm& dm, const Reservation& reservation, const QStringList& designerNames,
                   QWidget* parent = nullptr);

    // The booking as stored by "확인" (with its No), or as it was given.
    const Reservation& reservation() const { return m_reservation; }

    void btnFindClick();

private:
    void createFields(const QStringList& designerNames);
    void nameEntered();
    void takeCustomer(int row);
    void closeLookup();
    void btnOkClick();

    TDm& m_dm;
    Reservation m_reservation;
    QString m_settledName; // the name last taken from or missing in the lookup
    DayEdit* m_edtGDate = nullptr;
    DayEdit* m_edtYDate = nullptr;
    QLineEdit* m_edtTime = nullptr;
    QLineEdit* m_edtName = nullptr;
    QPushButton* m_btnFind = nullptr;
    QLineEdit* m_edtTel = nullptr;
    QLineEdit* m_edtHandphone = nullptr;
    QLineEdit* m_edtClinicName = nullptr;
    QComboBox* m_cmbDamdang = nullptr;
    QLineEdit* m_edtBigo = nullptr;
    QTableWidget* m_lstCustomers = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
