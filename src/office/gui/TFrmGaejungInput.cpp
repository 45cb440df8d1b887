/*
 * Edits one account title. The code is read-only, the name is capped by ByteLengthValidator to the
 * Gaejung.GaejungName column, and a combo box offers the income and expense kinds. btnOkClick
 * copies the name and the combo text onto a copy of the title and saves it through AccountTitles.
 * Only when the save succeeds does it keep that copy, with the returned No, and accept.
 */
#include "TFrmGaejungInput.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/ByteLengthValidator.h"
#include "office/AccountTitles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmGaejungInput::TFrmGaejungInput(TDm& dm, const AccountTitle& title, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_title(title)
{
    setWindowTitle(QStringLiteral("계정 [등록/수정]"));
    m_edtCode = new QLineEdit(title.GaejungCode, this);
    m_edtCode->setObjectName(QStringLiteral("edtCode"));
    m_edtCode->setReadOnly(true);
    m_edtCode->setFocusPolicy(Qt::NoFocus);
    m_edtName = new QLineEdit(title.GaejungName, this);
    m_edtName->setObjectName(QStringLiteral("edtGaejungName"));
    m_edtName->setMinimumWidth(220);
    // The limit counts bytes, not characters, as the GaejungName column does.
    ByteLengthValidator::limit(m_edtName, QStringLiteral("Gaejung"), QStringLiteral("GaejungName"));
    m_cmbKind = new QComboBox(this);
    m_cmbKind->setObjectName(QStringLiteral("cmbInorOut"));
    m_cmbKind->addItems({AccountTitle::income, AccountTitle::expense});
    // Index 0 is income and index 1 is expense, in the order the items were added, so any title
    // that is not income starts on expense.
    m_cmbKind->setCurrentIndex(title.isIncome() ? 0 : 1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("계정코드"), m_edtCode);
    form->addRow(QStringLiteral("계정내용"), m_edtName);
    form->addRow(QStringLiteral("계정구분"), m_cmbKind);
    const ButtonRow buttons = ButtonRow::below(this, form);
    m_btnOk = buttons.confirm;
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmGaejungInput::btnOkClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    m_edtName->setFocus();
}

void TFrmGaejungInput::btnOkClick()
{
    AccountTitle entered = m_title;
    entered.GaejungName = m_edtName->text();
    // The kind is stored as the combo's text, which is always AccountTitle::income or
    // AccountTitle::expense.
    entered.InorOut = m_cmbKind->currentText();
    const Result<qint64> stored = AccountTitles(m_dm.database()).save(entered);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    // On a failed save, m_title keeps the title as it was given.
    m_title = entered;
    m_title.No = *stored;
    accept();
}
