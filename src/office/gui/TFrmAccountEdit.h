#pragma once

#include "AccountRowDialog.h"

class QProgressBar;
class QPushButton;

// "출납 수정": changes one account row. Enter in the code moves to the
// titles grid, where Enter or a double-click copies the title into the
// row. "저장" stores the row, rebuilds the balances and closes; "취 소"
// changes nothing.
class TFrmAccountEdit : public AccountRowDialog
{
    Q_OBJECT

public:
    TFrmAccountEdit(TDm& dm, const AccountRow& row, QWidget* parent = nullptr);

    QPushButton* saveButton() const { return m_btnSave; }
    QPushButton* cancelButton() const { return m_btnCancel; }

    void btnSaveClick();

protected:
    void amountEntered(QWidget* amount) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AccountRow m_row;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QProgressBar* m_progress = nullptr;
};
