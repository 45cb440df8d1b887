/*
 * Base of the sale and gift dialogs. The constructor loads the customer and the store settings and
 * creates the form layout. A subclass calls buildHead, adds its own rows (addNumberRow) and ends
 * with buildTail, which adds the staff row, the buttons and the dialog keys. OK collects the
 * shared fields into a SaleEntry and lets the subclass complete it; a failure warns and focuses
 * the failing control. Otherwise the subclass records the row, the posted flag is set and the
 * dialog closes; Cancel clears the flag.
 */
#include "SalesRowDialog.h"

#include "CounterWidgets.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ListText.h"
#include "customers/CustomerRecords.h"
#include "data/TDm.h"
#include "data/gui/ByteLengthValidator.h"
#include "office/Designers.h"
#include "salon/CounterOperation.h"
#include "salon/VisitorNames.h"
#include "settings/StoreSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SalesRowDialog::SalesRowDialog(TDm& dm, const QVariantMap& row, qint64 customerNo, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_row(row)
    , m_customerNo(customerNo)
{
    // If the lookup fails, the customer map stays empty and the visitor list falls back to an
    // empty name.
    const Result<QVariantMap> customer = CustomerRecords(dm.database()).findCustomer(customerNo);
    if (customer)
        m_customer = *customer;
    m_setup = StoreSettings::current(dm.database());
    // Not set on the dialog here; buildTail passes it to ButtonRow::below.
    m_form = new QFormLayout;
}

void SalesRowDialog::buildHead(const QString& productCaption)
{
    m_gono = new QLineEdit(m_row.value(QStringLiteral("Gono")).toString(), this);
    m_gono->setObjectName(QStringLiteral("suiDBEdit1"));
    m_gono->setReadOnly(true);
    // Read-only and reachable by click only, so keyboard movement passes over it.
    m_gono->setFocusPolicy(Qt::ClickFocus);
    m_edtGdate = CounterWidgets::dateEdit(this);
    // Gdate is read as ISO text; any other form gives an invalid date.
    m_edtGdate->setDate(QDate::fromString(m_row.value(QStringLiteral("Gdate")).toString(), Qt::ISODate));
    m_visitor = CounterWidgets::list(this, QStringLiteral("suiDBComboBox1"));
    const QString name = m_customer.value(QStringLiteral("Name")).toString();
    const Result<QStringList> visitors
        = VisitorNames::of(m_dm.database(), m_customer.value(QStringLiteral("Gono")).toString(), name);
    // When the visitor names cannot be read, the customer's own name is the only choice.
    m_visitor->addItems(visitors ? *visitors : QStringList{name});
    SelectListText(m_visitor, m_row.value(QStringLiteral("Name")).toString());
    // Typed names are limited by the Sales table's Name field.
    ByteLengthValidator::limit(m_visitor, QStringLiteral("Sales"), QStringLiteral("Name"));
    m_product = new QLineEdit(this);
    m_product->setObjectName(QStringLiteral("suiDBEdit2"));
    ByteLengthValidator::limit(m_product, QStringLiteral("Sales"), QStringLiteral("Sangpum"));
    m_form->addRow(QStringLiteral("고객번호"), m_gono);
    m_form->addRow(QStringLiteral("등록일"), m_edtGdate);
    m_form->addRow(QStringLiteral("고객성명"), m_visitor);
    m_form->addRow(productCaption, m_product);
}

void SalesRowDialog::buildTail()
{
    m_staff = CounterWidgets::list(this, QStringLiteral("suiDBComboBox4"));
    const Result<QStringList> designers = Designers(m_dm.database()).names();
    if (designers)
        m_staff->addItems(*designers);
    SelectListText(m_staff, m_row.value(QStringLiteral("Damdang")).toString());
    ByteLengthValidator::limit(m_staff, QStringLiteral("Sales"), QStringLiteral("Damdang"));
    m_form->addRow(QStringLiteral("담당자"), m_staff);

    const ButtonRow buttons = ButtonRow::below(this, m_form);
    m_btnOk = buttons.confirm;
    m_btnCancel = buttons.cancel;
    setMinimumWidth(380);
    connect(m_btnOk, &QPushButton::clicked, this, &SalesRowDialog::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &SalesRowDialog::btnCancelClick);
    // Esc does nothing here: a sale or gift ends with its buttons only.
    DialogKeys::install(this, nullptr, false);
}

QLineEdit* SalesRowDialog::addNumberRow(const QString& caption, const QString& objectName,
                                        const QString& hint)
{
    // Number rows start at "0", right-aligned like amounts.
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(objectName);
    edit->setAlignment(Qt::AlignRight);
    if (hint.isEmpty()) {
        m_form->addRow(caption, edit);
        return edit;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    auto* label = new QLabel(hint, this);
    label->setStyleSheet(QStringLiteral("color: #a00000"));
    row->addWidget(label);
    m_form->addRow(caption, row);
    return edit;
}

SaleEntry SalesRowDialog::entry() const
{
    SaleEntry e;
    e.date = m_edtGdate->date();
    // The time is taken at OK, while the date comes from the date field.
    e.time = Clock::now().time();
    e.name = m_visitor->currentText();
    e.sangpum = m_product->text();
    e.damdang = m_staff->currentText();
    return e;
}

void SalesRowDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Typing starts at the visitor, past the read-only customer number.
    m_visitor->setFocus();
}

void SalesRowDialog::btnOkClick()
{
    // The subclass turns the entry into a stored row or names the field that failed.
    const CompletedRow done = complete(entry());
    if (!done.ok()) {
        Dialogs::instance().warn(this, done.message);
        // controlOf may give null, and the focus then stays where it is.
        if (QWidget* control = controlOf(done.failedField))
            control->setFocus();
        return;
    }
    SaleRecording recording(m_dm.database());
    // The completed row is what is stored, not the row the dialog was opened with.
    const Result<qint64> stored = record(recording, done.row);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    // The posted flag is set only after the row was stored.
    CounterOperation::setPosted(true);
    accept();
}

void SalesRowDialog::btnCancelClick()
{
    CounterOperation::setPosted(false);
    reject();
}
