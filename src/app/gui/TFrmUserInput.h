#pragma once

#include "app/UserAccounts.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDm;

// The entry dialog of one user: name, level and the password typed twice.
// "확인" stores the row through UserAccounts and closes; a password typed
// differently the second time is refused and the dialog stays. "취소" and
// every other way of closing store nothing.
class TFrmUserInput : public QDialog
{
    Q_OBJECT

public:
    // A new user when `user` is empty; else that row, with the fields the
    // rights allow.
    TFrmUserInput(TDm& dm, std::optional<UserAccounts::User> user, UserAccounts::EditRights rights,
                  QWidget* parent = nullptr);

    // The number of the stored row, after "확인" succeeded.
    std::optional<qint64> savedNum() const { return m_savedNum; }

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QComboBox* levelCombo() const { return m_levelCombo; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    QLineEdit* confirmEdit() const { return m_confirmEdit; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private:
    void buildControls();
    void btnOkClick();

    UserAccounts m_accounts;
    std::optional<qint64> m_num;
    std::optional<qint64> m_savedNum;
    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_levelCombo = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_confirmEdit = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
