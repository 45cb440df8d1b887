#pragma once

#include "settings/StoreInfo.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDm;

// "사업자[매장] 정보": the salon's business data, the single row of User.
// "확인" stores the row and closes; any other way of closing stores nothing.
class TFrmUser : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmUser(TDm& dm, QWidget* parent = nullptr);

    // The data as the fields show it now.
    StoreInfo shownInfo() const;

    QPushButton* okButton() const { return m_btnOk; }

private:
    void createFields();
    void showInfo(const StoreInfo& info);
    void btnOkClick();

    TDm& m_dm;
    StoreInfo m_info;
    QLineEdit* m_edtSangho = nullptr;
    QLineEdit* m_edtSaNo = nullptr;
    QLineEdit* m_edtUptae = nullptr;
    QLineEdit* m_edtJongmok = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtTel = nullptr;
    QLineEdit* m_edtFax = nullptr;
    QLineEdit* m_edtPost = nullptr;
    QLineEdit* m_edtJuso1 = nullptr;
    QLineEdit* m_edtJuso2 = nullptr;
    QPushButton* m_btnOk = nullptr;
};
