/*
 * Supplies the building blocks of a form dialog: subclasses add fields to one form layout, then
 * call finish, which puts the buttons below the form and installs the dialog keys. The OK button
 * runs confirm only after the DayEdit check of the whole dialog passes. typedNumber and
 * acceptStored turn a failed parse or store into a message instead of closing.
 */
#include "OfficeEntryDialog.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/FieldInput.h"
#include "data/gui/ByteLengthValidator.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

OfficeEntryDialog::OfficeEntryDialog(TDm& dm, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(title);
    // Not yet placed in the dialog; finish passes it to ButtonRow::below together with the dialog.
    m_form = new QFormLayout;
}

QLineEdit* OfficeEntryDialog::addField(const QString& caption, const QString& tableName,
                                       const QString& fieldName)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edt") + fieldName);
    edit->setMinimumWidth(220);
    ByteLengthValidator::limit(edit, tableName, fieldName);
    m_form->addRow(caption, edit);
    return edit;
}

QLineEdit* OfficeEntryDialog::addReadOnly(const QString& caption, const QString& text,
                                          const QString& objectName)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    m_form->addRow(caption, edit);
    return edit;
}

DayEdit* OfficeEntryDialog::addDate(const QString& caption, const QDate& date)
{
    auto* edit = new DayEdit(this, date);
    edit->setObjectName(QStringLiteral("edtGDate"));
    m_form->addRow(caption, edit);
    return edit;
}

void OfficeEntryDialog::finish()
{
    const ButtonRow buttons = ButtonRow::below(this, m_form);
    m_btnOk = buttons.confirm;
    m_btnCancel = buttons.cancel;
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        // confirm runs only when DayEdit::checkAll passes for this dialog.
        if (DayEdit::checkAll(this))
            confirm();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, m_btnOk);
}

std::optional<QVariant> OfficeEntryDialog::typedNumber(QLineEdit* edit, const QString& tableName,
                                                       const QString& fieldName)
{
    const Result<QVariant> number = FieldInput::number(tableName, fieldName, edit->text());
    if (number)
        return *number;
    Dialogs::instance().warn(this, number.error());
    // Focus and selection go back to the field so the user can type over the bad text at once.
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

void OfficeEntryDialog::acceptStored(const Status& stored)
{
    // On a failed store the dialog stays open with its fields intact, so the user can correct them
    // and confirm again.
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    accept();
}
