/*
 * Builds a small dialog that shows the recipient and lets the one-line message text be changed.
 * The caller runs exec() and reads text() only when the dialog is accepted.
 */
#include "TFrmOutboxEdit.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmOutboxEdit::TFrmOutboxEdit(const QString& recipient, const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("메세지 수정"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("받는 분"), new QLabel(recipient, this));
    m_edtText = new QLineEdit(text, this);
    m_edtText->setObjectName(QStringLiteral("edtText"));
    // The minimum width keeps a long message readable in the single-line field.
    m_edtText->setMinimumWidth(480);
    form->addRow(QStringLiteral("내용"), m_edtText);
    const ButtonRow buttons = ButtonRow::below(this, form);
    m_btnOk = buttons.confirm;
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    m_edtText->setFocus();
}

QString TFrmOutboxEdit::text() const
{
    return m_edtText->text();
}
