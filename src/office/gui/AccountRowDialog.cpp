/*
 * Edits one account book row, with a column of labelled fields beside an AccountTitlePicker grid
 * bound to the code edit. showRow and showTitle fill the fields, and entered validates them and
 * returns a copy of a base row with them applied. Once installFieldKeys has run, eventFilter sees
 * every key press in the application while the dialog is visible. Return, Enter or Down move focus
 * forward from the text to the amount that fits the chosen account title, and Up moves back.
 */
#include "AccountRowDialog.h"

#include "AccountTitlePicker.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/DisplayText.h"
#include "data/gui/ByteLengthValidator.h"
#include "data/gui/DataGrid.h"
#include "office/AccountBook.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");

// A field name limits the edit to the byte length of that Account column; nullptr, used for the
// amounts, sets no limit.
QLineEdit* fieldEdit(QWidget* parent, const QString& objectName, const char* fieldName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    if (fieldName)
        ByteLengthValidator::limit(edit, QStringLiteral("Account"), QLatin1String(fieldName));
    return edit;
}

QString amountText(double value)
{
    return FormatNumber(value, DisplayFormat::Plain);
}

} // namespace

AccountRowDialog::AccountRowDialog(TDm& dm, const Captions& captions, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    m_dateEdit = new DayEdit(this);
    m_dateEdit->setObjectName(QStringLiteral("edtGDate"));
    m_codeEdit = fieldEdit(this, QStringLiteral("edtCode"), "GaejungCode");
    // Wide enough for six zero digits plus 16 pixels of margin.
    m_codeEdit->setFixedWidth(m_codeEdit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    m_nameEdit = fieldEdit(this, QStringLiteral("edtGaejungName"), "GaejungName");
    m_nameEdit->setReadOnly(captions.nameReadOnly);
    // A read-only name also takes no focus, so tabbing skips it.
    if (captions.nameReadOnly)
        m_nameEdit->setFocusPolicy(Qt::NoFocus);
    m_textEdit = fieldEdit(this, QStringLiteral("edtInOutText"), "InOutText");
    m_textEdit->setMinimumWidth(240);
    m_incomeEdit = fieldEdit(this, QStringLiteral("edtInpay"), nullptr);
    m_expenseEdit = fieldEdit(this, QStringLiteral("edtOutpay"), nullptr);
    for (QLineEdit* amount : {m_incomeEdit, m_expenseEdit}) {
        amount->setAlignment(Qt::AlignRight);
        amount->setFixedWidth(140);
    }

    m_fields = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows{
        {QStringLiteral("월  일"), m_dateEdit},     {QStringLiteral("계정코드"), m_codeEdit},
        {QStringLiteral("계정명"), m_nameEdit},     {captions.text, m_textEdit},
        {QStringLiteral("수입금액"), m_incomeEdit}, {QStringLiteral("지출금액"), m_expenseEdit},
    };
    for (int i = 0; i < rows.size(); ++i) {
        m_fields->addWidget(new QLabel(rows.at(i).first, this), i, 0);
        m_fields->addWidget(rows.at(i).second, i, 1, Qt::AlignLeft);
    }
    m_fields->setColumnStretch(1, 1);
    // A stretching row below the last field keeps the fields at the top.
    m_fields->setRowStretch(rows.size() + 1, 1);

    m_picker = new AccountTitlePicker(dm, m_codeEdit, captions.notANumberToFirst, this);
    auto* layout = new QHBoxLayout(this);
    // Fields and picker share the width in the ratio 3 to 2.
    layout->addLayout(m_fields, 3);
    layout->addWidget(m_picker->grid(), 2);
}

void AccountRowDialog::showRow(const AccountRow& row)
{
    // GDate is read and written as yyyy-MM-dd text.
    m_dateEdit->setDate(QDate::fromString(row.GDate, dayFormat));
    m_codeEdit->setText(row.GaejungCode);
    m_nameEdit->setText(row.GaejungName);
    m_textEdit->setText(row.InOutText);
    m_incomeEdit->setText(amountText(row.Inpay));
    m_expenseEdit->setText(amountText(row.Outpay));
}

void AccountRowDialog::showTitle(const AccountTitle& title)
{
    m_codeEdit->setText(title.GaejungCode);
    m_nameEdit->setText(title.GaejungName);
}

std::optional<AccountRow> AccountRowDialog::entered(const AccountRow& base)
{
    // The date is checked first; an invalid date stops here before the amounts are parsed.
    if (!m_dateEdit->checkEntry())
        return std::nullopt;
    // Starts from base so fields the dialog does not show keep their values.
    AccountRow row = base;
    // Income is parsed before expense. The first amount AccountBook::amount rejects triggers a
    // warning, is focused and selected, and no row is returned.
    for (QLineEdit* edit : {m_incomeEdit, m_expenseEdit}) {
        const Result<double> amount = AccountBook::amount(edit->text());
        if (!amount) {
            Dialogs::instance().warn(this, amount.error());
            edit->setFocus();
            edit->selectAll();
            return std::nullopt;
        }
        (edit == m_incomeEdit ? row.Inpay : row.Outpay) = *amount;
    }
    row.GDate = m_dateEdit->date().toString(dayFormat);
    row.GaejungCode = m_codeEdit->text();
    row.GaejungName = m_nameEdit->text();
    row.InOutText = m_textEdit->text();
    return row;
}

void AccountRowDialog::installFieldKeys()
{
    DialogKeys::keepEnter(m_textEdit);
    // Installed after the dialog keys, so these keys come first.
    qApp->installEventFilter(this);
}

void AccountRowDialog::jumpToAmount()
{
    // The code's title decides which amount gets focus; an unknown code moves focus to whatever
    // follows the text edit.
    const std::optional<AccountTitle> title = m_picker->withCode(m_codeEdit->text());
    if (title && title->InorOut == AccountTitle::expense)
        m_expenseEdit->setFocus(Qt::TabFocusReason);
    else if (title && title->isIncome())
        m_incomeEdit->setFocus(Qt::TabFocusReason);
    else
        DialogKeys::focusNext(m_textEdit);
}

void AccountRowDialog::amountEntered(QWidget* amount)
{
    DialogKeys::focusNext(amount);
}

bool AccountRowDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Because the filter sits on the application, it passes on every non-key event and ignores
    // everything while the dialog is hidden.
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Any Ctrl, Alt or Shift combination keeps its normal meaning.
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    const int key = keyEvent->key();
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
    // Leaving the code edit runs codeLeaving, but the key is not consumed, so normal handling
    // still applies.
    if (watched == m_codeEdit && (forward || key == Qt::Key_Up)) {
        codeLeaving();
        return false;
    }
    if (watched == m_textEdit && forward) {
        jumpToAmount();
        return true;
    }
    if (watched == m_textEdit && key == Qt::Key_Up) {
        m_codeEdit->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Up from either amount returns to the text edit, not to the other amount.
    if (watched == m_incomeEdit || watched == m_expenseEdit) {
        if (forward) {
            amountEntered(static_cast<QWidget*>(watched));
            return true;
        }
        if (key == Qt::Key_Up) {
            m_textEdit->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
