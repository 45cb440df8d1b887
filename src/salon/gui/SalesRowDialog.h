#pragma once

#include "salon/CompletedRow.h"
#include "salon/SaleRecording.h"
#include "settings/SetupRow.h"

#include <QDialog>

class QComboBox;
class DayEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TDm;

// What the sale and the gift dialog share: the customer number, the date,
// the visitor, the product, the staff member and the buttons. OK completes
// the row (in the subclass), stores it with the customer's change in one
// step and closes; Cancel stores nothing.
class SalesRowDialog : public QDialog
{
    Q_OBJECT

public:
    QLineEdit* gonoEdit() const { return m_gono; }
    DayEdit* dateEdit() const { return m_edtGdate; }
    QComboBox* visitorList() const { return m_visitor; }
    QLineEdit* productEdit() const { return m_product; }
    QComboBox* staffList() const { return m_staff; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }

protected:
    SalesRowDialog(TDm& dm, const QVariantMap& row, qint64 customerNo, QWidget* parent);

    // The customer number, date, visitor and product rows of the form.
    void buildHead(const QString& productCaption);
    // The staff row and the buttons.
    void buildTail();
    QFormLayout* form() const { return m_form; }
    // A row with an edit and a hint beside it.
    QLineEdit* addNumberRow(const QString& caption, const QString& objectName, const QString& hint);

    SaleEntry entry() const;
    virtual CompletedRow complete(const SaleEntry& entry) const = 0;
    virtual Result<qint64> record(SaleRecording& recording, const QVariantMap& row) const = 0;
    virtual QWidget* controlOf(const QString& field) const = 0;

    const QVariantMap& row() const { return m_row; }
    const QVariantMap& customer() const { return m_customer; }
    const SetupRow& setup() const { return m_setup; }
    qint64 customerNo() const { return m_customerNo; }

    void showEvent(QShowEvent* event) override;

private:
    void btnOkClick();
    void btnCancelClick();

    TDm& m_dm;
    QVariantMap m_row;
    qint64 m_customerNo;
    QVariantMap m_customer;
    SetupRow m_setup;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_gono = nullptr;
    DayEdit* m_edtGdate = nullptr;
    QComboBox* m_visitor = nullptr;
    QLineEdit* m_product = nullptr;
    QComboBox* m_staff = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
