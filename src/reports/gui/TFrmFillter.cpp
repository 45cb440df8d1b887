/*
 * Asks for the start and end bounds of a range condition on one column. The caller reads them with
 * startText and endText once the dialog has closed. The apply button is also kept so that it can
 * be reached through applyButton.
 */
#include "TFrmFillter.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmFillter::TFrmFillter(const QString& columnCaption, const QString& start, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("조건지정 [ ") + columnCaption + QStringLiteral(" ]"));
    m_edtStart = new QLineEdit(start, this);
    m_edtStart->setObjectName(QStringLiteral("edtStart"));
    m_edtEnd = new QLineEdit(this);
    m_edtEnd->setObjectName(QStringLiteral("edtEnd"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("시작 조건"), m_edtStart);
    form->addRow(QStringLiteral("종료 조건"), m_edtEnd);
    const ButtonRow buttons = ButtonRow::below(this, form, QStringLiteral("적용"), QStringLiteral("취소"));
    m_btnApply = buttons.confirm;
    connect(buttons.confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, buttons.confirm);
    // The start field is filled with the passed text and fully selected, so the first keystroke
    // replaces it.
    m_edtStart->selectAll();
    m_edtStart->setFocus();
    resize(360, sizeHint().height());
}

QString TFrmFillter::startText() const
{
    return m_edtStart->text();
}

QString TFrmFillter::endText() const
{
    return m_edtEnd->text();
}
