#pragma once

#include "office/AccountTitle.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDm;

// "계정 [등록/수정]": one account title. "확인" stores it (a new row when it
// has no No yet) and closes; "취소" and Esc store nothing.
class TFrmGaejungInput : public QDialog
{
    Q_OBJECT

public:
    TFrmGaejungInput(TDm& dm, const AccountTitle& title, QWidget* parent = nullptr);

    const AccountTitle& title() const { return m_title; }
    QLineEdit* nameEdit() const { return m_edtName; }
    QComboBox* kindList() const { return m_cmbKind; }
    QPushButton* okButton() const { return m_btnOk; }

    void btnOkClick();

private:
    TDm& m_dm;
    AccountTitle m_title;
    QLineEdit* m_edtCode = nullptr;
    QLineEdit* m_edtName = nullptr;
    QComboBox* m_cmbKind = nullptr;
    QPushButton* m_btnOk = nullptr;
};
