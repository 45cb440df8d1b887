/*
 * Adds or edits one supplier. A static table pairs each text column name with a Supplier member
 * pointer. The constructor fills the edits from it, and confirm copies them back by walking the
 * same table in the same order. The captions list runs alongside the table. The amount is checked
 * by typedNumber before anything is saved; after a successful save, the number returned becomes
 * the supplier's Num and the dialog accepts.
 */
#include "TFrmCompanyInput.h"

#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "office/Suppliers.h"

#include <QLineEdit>
#include <QLocale>

namespace {

// The table name passed with each column name to addField and typedNumber.
const QString company = QStringLiteral("Company");

// The text fields in the order the dialog shows them, with their captions.
const QList<std::pair<const char*, QString Supplier::*>>& textFields()
{
    static const QList<std::pair<const char*, QString Supplier::*>> fields{
        {"Sangho", &Supplier::Sangho},   {"Tel", &Supplier::Tel},   {"Hp", &Supplier::Hp},
        {"Fax", &Supplier::Fax},         {"Bank", &Supplier::Bank}, {"BankNo", &Supplier::BankNo},
        {"Damdang", &Supplier::Damdang},
    };
    return fields;
}

} // namespace

TFrmCompanyInput::TFrmCompanyInput(TDm& dm, const Supplier& supplier, QWidget* parent)
    : OfficeEntryDialog(dm, QStringLiteral("입고처 추가/수정"), parent)
    , m_supplier(supplier)
{
    addReadOnly(QStringLiteral("코드"), supplier.Code, QStringLiteral("edtCode"));
    // Seven captions, one for each textFields entry in the same order; the loop indexes both lists
    // with i, so they must stay the same length.
    const QStringList captions{QStringLiteral("상호"),        QStringLiteral("전화번호"),
                               QStringLiteral("휴대폰"),      QStringLiteral("팩스번호"),
                               QStringLiteral("은행/예금주"), QStringLiteral("계좌번호"),
                               QStringLiteral("담당자")};
    for (int i = 0; i < textFields().size(); ++i) {
        QLineEdit* edit = addField(captions.at(i), company, QLatin1String(textFields().at(i).first));
        edit->setText(supplier.*(textFields().at(i).second));
        m_texts << edit;
    }
    m_edtPay = addField(QStringLiteral("미결제금액"), company, QStringLiteral("Pay"));
    m_edtPay->setAlignment(Qt::AlignRight);
    // FloatingPointShortest prints the fewest digits that read back as the same value, e.g. 1500
    // rather than 1500.000000.
    m_edtPay->setText(QString::number(supplier.Pay, 'f', QLocale::FloatingPointShortest));
    finish();
    // m_texts holds the text edits in table order, so first() is the edit of the first entry.
    m_texts.first()->setFocus();
}

void TFrmCompanyInput::confirm()
{
    // If the amount cannot be read as a number, nothing is saved and the dialog stays open.
    const std::optional<QVariant> pay = typedNumber(m_edtPay, company, QStringLiteral("Pay"));
    if (!pay)
        return;
    // The copy starts from the supplier passed in, so Code and any other field the dialog does not
    // show are kept.
    Supplier entered = m_supplier;
    for (int i = 0; i < textFields().size(); ++i)
        entered.*(textFields().at(i).second) = m_texts.at(i)->text();
    entered.Pay = pay->toDouble();
    const Result<qint64> stored = Suppliers(m_dm.database()).save(entered);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    m_supplier = entered;
    // Num is taken from what save returned.
    m_supplier.Num = *stored;
    accept();
}
