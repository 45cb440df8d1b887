#pragma once

#include "salon/VisitRecording.h"
#include "settings/SetupRow.h"

#include <QDialog>
#include <QKeySequence>

class QComboBox;
class QFormLayout;
class DayEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class PackagePayment;
class TDm;

// The treatment entry dialog ("시술"): the prepared visit row's date, item
// name, visitor, kind, amount, payment kind, point deduction, card company,
// designer and memo. OK stores the visit and updates the customer in one
// step; Cancel stores nothing.
class TFrmSisul : public QDialog
{
    Q_OBJECT

public:
    TFrmSisul(TDm& dm, const PreparedVisit& visit, qint64 customerNo, QWidget* parent = nullptr);

    DayEdit* dateEdit() const { return m_edtGdate; }
    QLineEdit* styleEdit() const { return m_DBEdit1; }
    QComboBox* visitorList() const { return m_DBComboBox1; }
    QComboBox* kindList() const { return m_DBComboBox2; }
    QLineEdit* amountEdit() const { return m_DBEdit2; }
    QComboBox* payKindList() const { return m_DBComboBox3; }
    QLineEdit* deductionEdit() const { return m_edtPoint; }
    QComboBox* cardList() const { return m_DBComboBox4; }
    QComboBox* designerList() const { return m_DBComboBox5; }
    QLineEdit* memoEdit() const { return m_DBEdit4; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }
    PackagePayment* packagePayment() const { return m_packagePay; }

    // The stored visit's counter after OK; 0 before.
    qint64 storedVisitNo() const { return m_storedNo; }

    // The colour formula of a visit of a colour category: its button (F7)
    // opens the formula dialog; nullptr for other categories.
    QPushButton* formulaButton() const { return m_btnFormula; }
    const FormulaLines& formula() const { return m_formula; }
    static QKeySequence formulaKey();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fillLists();
    void DBComboBox2Change(const QString& kind);
    void btnOkClick();
    // The payment kind "정액권": its controls and its way of storing.
    void payKindChange(const QString& payKind);
    void showPackageCover();
    Result<qint64> storeFromPackage(const QVariantMap& visitRow);
    void btnCancelClick();
    void focusField(const QString& field);
    void addFormulaButton(QFormLayout* form);
    void editFormula();
    QComboBox* newList(const QString& name, const QStringList& items);

    TDm& m_dm;
    PreparedVisit m_visit;
    qint64 m_customerNo;
    QVariantMap m_customer;
    SetupRow m_setup;
    qint64 m_storedNo = 0;

    DayEdit* m_edtGdate = nullptr;
    QLineEdit* m_DBEdit1 = nullptr;
    QComboBox* m_DBComboBox1 = nullptr;
    QComboBox* m_DBComboBox2 = nullptr;
    QLineEdit* m_DBEdit2 = nullptr;
    QComboBox* m_DBComboBox3 = nullptr;
    QLabel* m_lblPoint = nullptr;
    QLineEdit* m_edtPoint = nullptr;
    QComboBox* m_DBComboBox4 = nullptr;
    QComboBox* m_DBComboBox5 = nullptr;
    QLineEdit* m_DBEdit4 = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    PackagePayment* m_packagePay = nullptr;
    QPushButton* m_btnFormula = nullptr;
    QLabel* m_lblFormula = nullptr;
    FormulaLines m_formula;
};
