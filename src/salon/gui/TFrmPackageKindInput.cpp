/*
 * Edits one package kind in a form and stores it through PackageKinds. The constructor fills each
 * field from the kind it was given, and unitChanged enables the category and menu-item fields only
 * for the count unit. On OK the three number fields are parsed, the first refusal warns and
 * focuses its field, and otherwise the edited copy is saved. The stored number then becomes the
 * kind's Num, which storedNum hands back to the caller.
 */
#include "TFrmPackageKindInput.h"

#include "CounterWidgets.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ListText.h"
#include "data/FieldInput.h"
#include "data/TDm.h"
#include "data/gui/ByteLengthValidator.h"
#include "salon/PackageKinds.h"
#include "salon/TreatmentCategories.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* newEdit(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TFrmPackageKindInput::TFrmPackageKindInput(TDm& dm, const PackageKind& kind, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("FrmPackageKindInput"));
    setWindowTitle(QStringLiteral("정액권 종류 [등록 / 수정]"));
    m_edtName = newEdit(this, QStringLiteral("edtKindName"), kind.KindName);
    // Caps the name by the byte length the validator allows for PkgKind's KindName.
    ByteLengthValidator::limit(m_edtName, QStringLiteral("PkgKind"), QStringLiteral("KindName"));
    m_cmbUnit = CounterWidgets::list(this, QStringLiteral("cmbUnit"));
    m_cmbUnit->addItems({PackageUnits::amount, PackageUnits::count});
    SelectListText(m_cmbUnit, kind.Unit);
    m_edtPrice = newEdit(this, QStringLiteral("edtPrice"), CounterWidgets::moneyText(kind.Price));
    m_edtValue = newEdit(this, QStringLiteral("edtValue"), CounterWidgets::moneyText(kind.Value));
    m_edtMonths = newEdit(this, QStringLiteral("edtMonths"), QString::number(kind.Months));
    for (QLineEdit* number : {m_edtPrice, m_edtValue, m_edtMonths})
        number->setAlignment(Qt::AlignRight);
    m_cmbCategory = CounterWidgets::list(this, QStringLiteral("cmbCategory"));
    for (const TreatmentCategory& category : TreatmentCategories::all())
        m_cmbCategory->addItem(category.hairGubun, QString::number(category.number));
    // A new count kind starts on the first category, so that Enter alone stores one.
    m_cmbCategory->setCurrentIndex(std::max(0, m_cmbCategory->findData(kind.CntFlag)));
    m_edtStyle = newEdit(this, QStringLiteral("edtStyle"), kind.HairStyle);
    ByteLengthValidator::limit(m_edtStyle, QStringLiteral("PkgKind"), QStringLiteral("HairStyle"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("이       름"), m_edtName);
    form->addRow(QStringLiteral("구       분"), m_cmbUnit);
    form->addRow(QStringLiteral("판  매  가"), m_edtPrice);
    form->addRow(QStringLiteral("충전 금액/횟수"), m_edtValue);
    form->addRow(QStringLiteral("유효기간(월)"), m_edtMonths);
    form->addRow(QStringLiteral("시술 분류"), m_cmbCategory);
    form->addRow(QStringLiteral("시  술  명"), m_edtStyle);
    const ButtonRow buttons = ButtonRow::below(this, form);
    m_btnOk = buttons.confirm;
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmPackageKindInput::btnOkClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmbUnit, &QComboBox::currentTextChanged, this, &TFrmPackageKindInput::unitChanged);
    // Run once by hand so the enabled state fits the starting unit, since currentTextChanged fires
    // only on a change.
    unitChanged();
    setMinimumWidth(360);
    DialogKeys::install(this);
    m_edtName->setFocus();
}

void TFrmPackageKindInput::unitChanged()
{
    // The category and the menu item only mean something for a count kind.
    const bool count = m_cmbUnit->currentText() == PackageUnits::count;
    m_cmbCategory->setEnabled(count);
    m_edtStyle->setEnabled(count);
}

void TFrmPackageKindInput::btnOkClick()
{
    // Starts from the given kind so Num and any field not on the form carry through to save.
    PackageKind entered = m_kind;
    entered.KindName = m_edtName->text().trimmed();
    entered.Unit = m_cmbUnit->currentText();
    const Result<double> price = FieldInput::amount(m_edtPrice->text(), QStringLiteral("판매가"));
    const Result<double> value = FieldInput::amount(m_edtValue->text(), QStringLiteral("충전 금액/횟수"));
    const Result<QVariant> months
        = FieldInput::number(QStringLiteral("PkgKind"), QStringLiteral("Months"), m_edtMonths->text());
    // Each parse result is paired with its field in form order, so only the first refusal is shown
    // and its field gets focus.
    const std::pair<QString, QLineEdit*> refusals[]{
        {price.ok() ? QString() : price.error(), m_edtPrice},
        {value.ok() ? QString() : value.error(), m_edtValue},
        {months.ok() ? QString() : months.error(), m_edtMonths},
    };
    for (const auto& [refusal, edit] : refusals) {
        if (!refusal.isEmpty()) {
            Dialogs::instance().warn(this, refusal);
            edit->setFocus();
            return;
        }
    }
    // Safe to dereference here: every refusal above has returned.
    entered.Price = *price;
    entered.Value = *value;
    entered.Months = months->toInt();
    // Category and menu item are read even while disabled for an amount kind, keeping whatever
    // they hold.
    entered.CntFlag = m_cmbCategory->currentData().toString();
    entered.HairStyle = m_edtStyle->text().trimmed();
    const Result<qint64> stored = PackageKinds(m_dm.database()).save(entered);
    // A refused save keeps the dialog open with the name focused.
    if (!stored) {
        Dialogs::instance().warn(this, stored.error());
        m_edtName->setFocus();
        return;
    }
    m_kind = entered;
    // The stored number becomes Num so the caller can select the saved row.
    m_kind.Num = *stored;
    accept();
}
