#pragma once

#include "office/Designer.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDm;

// "디자이너  [등록 /수정]": one designer's data. "확인" stores the designer
// (a new row when it has no No yet) and closes; "취소", Esc and the window's
// close button store nothing.
class TFrmDamdangInput : public QDialog
{
    Q_OBJECT

public:
    TFrmDamdangInput(TDm& dm, const Designer& designer, QWidget* parent = nullptr);

    // The designer as stored by "확인" (with its No), or as it was given.
    const Designer& designer() const { return m_designer; }

    QLineEdit* nameEdit() const { return m_edtName; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }

private:
    void createFields();
    void btnOkClick();

    TDm& m_dm;
    Designer m_designer;
    QLineEdit* m_edtCode = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtTel = nullptr;
    QLineEdit* m_edtHp = nullptr;
    QLineEdit* m_edtAddr1 = nullptr;
    QLineEdit* m_edtAddr2 = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
