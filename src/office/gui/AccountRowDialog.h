#pragma once

#include "office/AccountRow.h"
#include "office/AccountTitle.h"

#include <QDialog>
#include <optional>

class AccountTitlePicker;
class DayEdit;
class QGridLayout;
class QLineEdit;
class TDm;

// The fields that the entry and the edit dialog of the account book share:
// the day, the title code with the titles grid beside it, the title's name,
// the description and the two amounts. Enter (or Down) in the description
// jumps to the expense or the income by the kind of the title the code
// names; Up there goes back to the code.
class AccountRowDialog : public QDialog
{
    Q_OBJECT

public:
    DayEdit* dateEdit() const { return m_dateEdit; }
    QLineEdit* codeEdit() const { return m_codeEdit; }
    QLineEdit* textEdit() const { return m_textEdit; }
    QLineEdit* incomeEdit() const { return m_incomeEdit; }
    QLineEdit* expenseEdit() const { return m_expenseEdit; }
    AccountTitlePicker* picker() const { return m_picker; }

protected:
    struct Captions
    {
        QString text; // the description's label
        bool nameReadOnly = false;
        bool notANumberToFirst = true; // what a non-numeric code does to the grid
    };

    AccountRowDialog(TDm& dm, const Captions& captions, QWidget* parent);

    // The fields on the left (labels and edits, rows 0 to 5) and the titles
    // grid on the right; the caller adds its buttons below the fields.
    QGridLayout* fieldLayout() const { return m_fields; }
    void showRow(const AccountRow& row);
    // Only the code and the name, as a title picked in the grid shows them.
    void showTitle(const AccountTitle& title);
    // The row as entered, the amounts read as numbers; std::nullopt after
    // telling the user which amount is not a number.
    std::optional<AccountRow> entered(const AccountRow& base);
    // Installs the description and amount keys; call after DialogKeys.
    void installFieldKeys();

    // Called when a key (Enter, Up, Down) is about to move the focus out of
    // the code edit; nothing unless overridden.
    virtual void codeLeaving() { }
    // Where Enter and Down in an amount go; the next field unless overridden.
    virtual void amountEntered(QWidget* amount);
    void jumpToAmount();

    bool eventFilter(QObject* watched, QEvent* event) override;

    TDm& m_dm;

private:
    DayEdit* m_dateEdit = nullptr;
    QLineEdit* m_codeEdit = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_textEdit = nullptr;
    QLineEdit* m_incomeEdit = nullptr;
    QLineEdit* m_expenseEdit = nullptr;
    QGridLayout* m_fields = nullptr;
    AccountTitlePicker* m_picker = nullptr;
};
