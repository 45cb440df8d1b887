/*
 * Shows one name edit, filled with the given name and titled with the given caption, above an "적용"
 * and a cancel button; Enter and Escape handling comes from DialogKeys. name() gives the text as
 * typed, without trimming; TFrmSetMenu's default asker reads it only after the dialog is accepted.
 */
#include "TFrmSetMenuInput.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "data/gui/ByteLengthValidator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmSetMenuInput::TFrmSetMenuInput(const QString& caption, const QString& name, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSetMenuInput"));
    setWindowTitle(caption);
    m_edtName = new QLineEdit(name, this);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    // Every menu's item field has the same size.
    ByteLengthValidator::limit(m_edtName, QStringLiteral("Cut"), QStringLiteral("Cut"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("품목명"), this));
    nameRow->addWidget(m_edtName, 1);
    // The confirm button is labelled "적용" instead of the usual caption.
    const ButtonRow buttons = ButtonRow::below(this, nameRow, QStringLiteral("적용"));
    m_btnOk = buttons.confirm;
    m_btnCancel = buttons.cancel;
    setMinimumWidth(340);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    m_edtName->setFocus();
}

QString TFrmSetMenuInput::name() const
{
    return m_edtName->text();
}
