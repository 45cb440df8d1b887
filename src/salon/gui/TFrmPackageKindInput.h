#pragma once

#include "salon/PrepaidPackage.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDm;

// "정액권 종류 [등록 / 수정]": a kind's name, unit (금액/횟수), price, the
// amount or count it holds, validity in months and, for a count kind, its
// treatment category and optional menu item. OK stores it.
class TFrmPackageKindInput : public QDialog
{
    Q_OBJECT

public:
    TFrmPackageKindInput(TDm& dm, const PackageKind& kind, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_edtName; }
    QComboBox* unitList() const { return m_cmbUnit; }
    QLineEdit* priceEdit() const { return m_edtPrice; }
    QLineEdit* valueEdit() const { return m_edtValue; }
    QLineEdit* monthsEdit() const { return m_edtMonths; }
    QComboBox* categoryList() const { return m_cmbCategory; }
    QLineEdit* styleEdit() const { return m_edtStyle; }
    QPushButton* okButton() const { return m_btnOk; }
    qint64 storedNum() const { return m_kind.Num; }

private:
    void btnOkClick();
    void unitChanged();

    TDm& m_dm;
    PackageKind m_kind;
    QLineEdit* m_edtName = nullptr;
    QComboBox* m_cmbUnit = nullptr;
    QLineEdit* m_edtPrice = nullptr;
    QLineEdit* m_edtValue = nullptr;
    QLineEdit* m_edtMonths = nullptr;
    QComboBox* m_cmbCategory = nullptr;
    QLineEdit* m_edtStyle = nullptr;
    QPushButton* m_btnOk = nullptr;
};
