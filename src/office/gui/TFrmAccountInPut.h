#pragma once

#include "AccountRowDialog.h"

class QPushButton;

// "출납": fast entry of account rows with the keyboard. "계속F8" (F8) stores
// the row as entered and starts a fresh one on the same day, leaving the
// balances to the next rebuild; "저장F9" (F9) stores it, rebuilds the
// balances and closes; "취 소" (Esc) drops the row being entered.
class TFrmAccountInPut : public AccountRowDialog
{
    Q_OBJECT

public:
    TFrmAccountInPut(TDm& dm, QWidget* parent = nullptr);

    QPushButton* continueButton() const { return m_btnContinue; }
    QPushButton* saveButton() const { return m_btnSave; }
    QPushButton* cancelButton() const { return m_btnCancel; }
    // Rows stored since the dialog opened.
    int storedRows() const { return m_storedRows; }

    void btnContinueClick();
    void btnSaveClick();

protected:
    void codeLeaving() override { codeLeft(); }
    void amountEntered(QWidget* amount) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startRow();
    // Stores the row as entered, with the balances rebuilt or not; false
    // after telling the user why nothing was stored.
    bool store(bool rebuild);
    // The row's title from the code edit or the grid: code, name, amounts 0.
    void takeTitle(const AccountTitle& title);
    void codeLeft();

    AccountRow m_row;
    int m_storedRows = 0;
    QPushButton* m_btnContinue = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
