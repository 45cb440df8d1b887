/*
 * Runs the customer renumbering dialog. It reads a new number as an integer from 1 to 99999999 and
 * formats it with the store's ReadEnd setting. For a stored customer it then renumbers through
 * CustomerRecords; for customer 0 it only checks that no customer already has that number. On
 * success newNumber() holds the formatted number and the dialog accepts; otherwise a warning is
 * shown and the dialog stays open.
 */
#include "TFrmGonoEdit.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "common/gui/TNumIntEdit.h"
#include "customers/CustomerNumbering.h"
#include "customers/CustomerRecords.h"
#include "data/TDm.h"
#include "settings/StoreSettings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmGonoEdit::TFrmGonoEdit(TDm& dm, CustomerRecords& records, qint64 customerNo, const QString& currentNumber,
                           QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_records(records)
    , m_customerNo(customerNo)
{
    setWindowTitle(QStringLiteral("고객번호변경"));
    auto* current = new QLineEdit(currentNumber, this);
    current->setObjectName(QStringLiteral("OldGono"));
    current->setReadOnly(true);
    current->setFocusPolicy(Qt::NoFocus);
    m_edit = new TNumIntEdit(this);
    m_edit->setObjectName(QStringLiteral("NewGono"));
    // The edit's range limits the input to 1 through 99999999 before any formatting.
    m_edit->setMinimum(1);
    m_edit->setMaximum(99999999);
    m_edit->setValue(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("기존번호"), current);
    form->addRow(QStringLiteral("새번호"), m_edit);
    const ButtonRow buttons = ButtonRow::below(this, form, QStringLiteral("변경"));
    connect(buttons.confirm, &QPushButton::clicked, this, &TFrmGonoEdit::change);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, buttons.confirm);
    m_edit->setFocus();
}

void TFrmGonoEdit::change()
{
    const QString number
        = CustomerNumbering::formatNumber(m_edit->value(), StoreSettings::current(m_dm.database()).ReadEnd);
    // A customer not stored yet has no history to move; its number is only
    // checked here and stored with the customer.
    const Status status = m_customerNo > 0
        ? m_records.renumber(m_customerNo, number)
        : (m_records.numberExists(number) ? Status::failure(CustomerRecords::duplicateNumberMessage(number))
                                          : Status::success());
    // On failure m_newNumber keeps its previous value and focus returns to the new number.
    if (!status) {
        Dialogs::instance().warn(this, status.error());
        m_edit->setFocus();
        return;
    }
    m_newNumber = number;
    accept();
}
