/*
 * Builds the treatment dialog for a prepared visit and records it. The constructor reads the
 * customer and the store setup, builds the controls, then fillLists sets the starting values; the
 * change handlers connected in between keep the pay kind, the point row and the package rows in
 * step. OK gathers the controls into a VisitEntry, lets VisitRecording::completeVisit check and
 * finish the row, then stores it either through recordVisit or, when paid from a package, through
 * PackageSpending::spend. Success sets the counter's posted flag and accepts; cancel clears it. A
 * colour formula can be attached for colour categories and is stored with the visit.
 */
#include "TFrmSisul.h"

#include "CounterWidgets.h"
#include "PackagePayment.h"
#include "TFrmFormula.h"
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
#include "salon/ColourCategories.h"
#include "salon/CounterOperation.h"
#include "salon/EntryNumber.h"
#include "salon/PackageSpending.h"
#include "salon/PayKinds.h"
#include "salon/VisitorNames.h"
#include "settings/StoreSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// The visit kind that switches the pay kind to free and shows the point deduction row.
const QString service = QStringLiteral("서비스");

} // namespace

TFrmSisul::TFrmSisul(TDm& dm, const PreparedVisit& visit, qint64 customerNo, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_visit(visit)
    , m_customerNo(customerNo)
{
    setObjectName(QStringLiteral("FrmSisul"));
    setWindowTitle(QStringLiteral("시술"));
    const Result<QVariantMap> customer = CustomerRecords(dm.database()).findCustomer(customerNo);
    // If the customer cannot be read, m_customer stays empty, so its Gono, Name and gLevel read as
    // empty strings.
    if (customer)
        m_customer = *customer;
    m_setup = StoreSettings::current(dm.database());
    // The controls must exist before fillLists fills them and calls the handlers that show and
    // hide rows.
    buildControls();
    fillLists();
    DialogKeys::install(this);
}

QComboBox* TFrmSisul::newList(const QString& name, const QStringList& items)
{
    QComboBox* box = CounterWidgets::list(this, name);
    box->addItems(items);
    return box;
}

void TFrmSisul::buildControls()
{
    m_edtGdate = CounterWidgets::dateEdit(this);
    m_DBEdit1 = new QLineEdit(m_visit.row.value(QStringLiteral("HairStyle")).toString(), this);
    m_DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    ByteLengthValidator::limit(m_DBEdit1, QStringLiteral("Inout"), QStringLiteral("HairStyle"));
    m_DBComboBox1 = newList(QStringLiteral("DBComboBox1"), {});
    m_DBComboBox2 = newList(QStringLiteral("DBComboBox2"), VisitRecording::kinds());
    m_DBEdit2 = new QLineEdit(this);
    m_DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    m_DBEdit2->setAlignment(Qt::AlignRight);
    // The starting amount comes from the row's Pay value, already formatted with separators.
    m_DBEdit2->setText(CounterWidgets::moneyText(m_visit.row.value(QStringLiteral("Pay")).toDouble()));
    m_DBEdit2->installEventFilter(this);
    m_DBComboBox3 = newList(QStringLiteral("DBComboBox3"), VisitRecording::payKinds());
    // The package pay kind is added after the ordinary pay kinds.
    m_DBComboBox3->addItem(PayKinds::package);
    m_packagePay = new PackagePayment(this);
    m_lblPoint = new QLabel(QStringLiteral("적립금차감"), this);
    m_edtPoint = new QLineEdit(QStringLiteral("0"), this);
    m_edtPoint->setObjectName(QStringLiteral("edtPoint"));
    m_edtPoint->setAlignment(Qt::AlignRight);
    m_edtPoint->installEventFilter(this);
    m_DBComboBox4 = newList(QStringLiteral("DBComboBox4"), VisitRecording::cardCompanies());
    // No card company is selected at first.
    m_DBComboBox4->setCurrentIndex(-1);
    m_DBComboBox5 = newList(QStringLiteral("DBComboBox5"), {});
    m_DBEdit4 = new QLineEdit(this);
    m_DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    ByteLengthValidator::limit(m_DBEdit4, QStringLiteral("Inout"), QStringLiteral("bigo"));
    // Each list is held to the length of its Inout column.
    const std::pair<QComboBox*, const char*> listFields[]{{m_DBComboBox1, "Name"},
                                                          {m_DBComboBox2, "Gjong"},
                                                          {m_DBComboBox3, "paygubun"},
                                                          {m_DBComboBox4, "CardSa"},
                                                          {m_DBComboBox5, "Damdang"}};
    for (const auto& [list, field] : listFields)
        ByteLengthValidator::limit(list, QStringLiteral("Inout"), QLatin1String(field));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("시 술 일"), m_edtGdate);
    form->addRow(QStringLiteral("시 술 명"), m_DBEdit1);
    form->addRow(QStringLiteral("방문자명"), m_DBComboBox1);
    form->addRow(QStringLiteral("시술구분"), m_DBComboBox2);
    form->addRow(QStringLiteral("입금금액"), m_DBEdit2);
    form->addRow(QStringLiteral("입금구분"), m_DBComboBox3);
    // The package rows sit between the pay kind and the point deduction row.
    m_packagePay->addRows(form);
    form->addRow(m_lblPoint, m_edtPoint);
    form->addRow(QStringLiteral("카 드 사"), m_DBComboBox4);
    form->addRow(QStringLiteral("디자이너"), m_DBComboBox5);
    form->addRow(QStringLiteral("비     고"), m_DBEdit4);
    addFormulaButton(form);

    const ButtonRow buttons = ButtonRow::below(this, form);
    m_btnOk = buttons.confirm;
    m_btnCancel = buttons.cancel;
    setMinimumWidth(360);

    connect(m_DBComboBox2, &QComboBox::currentTextChanged, this, &TFrmSisul::DBComboBox2Change);
    connect(m_DBComboBox3, &QComboBox::currentTextChanged, this, &TFrmSisul::payKindChange);
    // The package cover is refreshed whenever the package, the rest's pay kind or the amount
    // changes.
    connect(m_packagePay->packageList(), &QComboBox::currentIndexChanged, this, &TFrmSisul::showPackageCover);
    connect(m_packagePay->restKindList(), &QComboBox::currentIndexChanged, this,
            &TFrmSisul::showPackageCover);
    connect(m_DBEdit2, &QLineEdit::textChanged, this, &TFrmSisul::showPackageCover);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmSisul::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmSisul::btnCancelClick);
}

void TFrmSisul::fillLists()
{
    const QString gono = m_customer.value(QStringLiteral("Gono")).toString();
    const Result<QStringList> visitors
        = VisitorNames::of(m_dm.database(), gono, m_customer.value(QStringLiteral("Name")).toString());
    // If the visitor names cannot be read, the customer's own name is the only choice.
    m_DBComboBox1->addItems(visitors ? *visitors
                                     : QStringList{m_customer.value(QStringLiteral("Name")).toString()});
    SelectListText(m_DBComboBox1, m_visit.row.value(QStringLiteral("Name")).toString());
    const Result<QStringList> designers = Designers(m_dm.database()).names();
    // If the designers cannot be read, the list stays empty.
    if (designers)
        m_DBComboBox5->addItems(*designers);
    SelectListText(m_DBComboBox5, m_visit.row.value(QStringLiteral("Damdang")).toString());

    // Adding items already made the first kind current, so no change signal fires here; the
    // handler is therefore called directly to set the pay kind and the point row.
    SelectListText(m_DBComboBox2, VisitRecording::kinds().first());
    DBComboBox2Change(m_DBComboBox2->currentText());
    m_edtGdate->setDate(Clock::today());
    // The pay kind then ends as the first of VisitRecording::payKinds().
    SelectListText(m_DBComboBox3, VisitRecording::payKinds().first());
    // The treatment name can be edited only when the visit says the style was typed.
    m_DBEdit1->setReadOnly(!m_visit.styleTyped);
    const Result<QList<PrepaidPackage>> packages = PackageSpending(m_dm.database()).openPackages(gono);
    // A failed read loads an empty package list.
    m_packagePay->load(packages ? *packages : QList<PrepaidPackage>());
    // Called directly to show or hide the package rows for the starting pay kind.
    payKindChange(m_DBComboBox3->currentText());
}

void TFrmSisul::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base handler shows the dialog: the treatment name when it is
    // editable, the visitor name otherwise.
    if (m_visit.styleTyped)
        m_DBEdit1->setFocus();
    else
        m_DBComboBox1->setFocus();
}

bool TFrmSisul::eventFilter(QObject* watched, QEvent* event)
{
    // The amount loses its separators while being typed and gets them back on leaving; the points
    // are only formatted on leaving.
    if (watched == m_DBEdit2 && event->type() == QEvent::FocusIn)
        CounterWidgets::stripSeparators(m_DBEdit2);
    else if (watched == m_DBEdit2 && event->type() == QEvent::FocusOut)
        CounterWidgets::formatMoney(m_DBEdit2);
    else if (watched == m_edtPoint && event->type() == QEvent::FocusOut)
        CounterWidgets::formatMoney(m_edtPoint);
    return QDialog::eventFilter(watched, event);
}

void TFrmSisul::DBComboBox2Change(const QString& kind)
{
    // "서비스" selects "무료" and shows the point deduction; any other kind selects "현금" and hides it.
    const bool isService = kind == service;
    SelectListText(m_DBComboBox3, isService ? QStringLiteral("무료") : QStringLiteral("현금"));
    m_lblPoint->setVisible(isService);
    m_edtPoint->setVisible(isService);
}

void TFrmSisul::btnOkClick()
{
    VisitEntry entry;
    entry.date = m_edtGdate->date();
    // The time is taken when OK is pressed, not when the dialog opened.
    entry.time = Clock::now().time();
    entry.name = m_DBComboBox1->currentText();
    entry.style = m_DBEdit1->text();
    entry.kind = m_DBComboBox2->currentText();
    entry.amountText = m_DBEdit2->text();
    entry.payKind = m_DBComboBox3->currentText();
    entry.deductionText = m_edtPoint->text();
    entry.cardSa = m_DBComboBox4->currentText();
    entry.damdang = m_DBComboBox5->currentText();
    entry.bigo = m_DBEdit4->text();
    // A visit paid from a package is completed as if paid the way the rest
    // is; the package's part is taken from it when it is stored.
    const bool fromPackage = entry.payKind == PayKinds::package;
    if (fromPackage) {
        // With no open package the visit cannot be paid from one; focus returns to the pay kind.
        if (!m_packagePay->package()) {
            Dialogs::instance().warn(this, QStringLiteral("이 고객에게는 사용할 수 있는 정액권이 없습니다."));
            m_DBComboBox3->setFocus();
            return;
        }
        entry.payKind = m_packagePay->restKind();
    }
    const CompletedRow done = VisitRecording::completeVisit(
        m_visit, entry, m_setup, m_customer.value(QStringLiteral("gLevel")).toString());
    // A failed check names its field, and focusField moves there.
    if (!done.ok()) {
        Dialogs::instance().warn(this, done.message);
        focusField(done.failedField);
        return;
    }
    const Result<qint64> stored = fromPackage
        ? storeFromPackage(done.row)
        : VisitRecording(m_dm.database()).recordVisit(done.row, m_customerNo, m_formula);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    m_storedNo = *stored;
    // The posted flag is set only after the visit is stored.
    CounterOperation::setPosted(true);
    accept();
}

void TFrmSisul::payKindChange(const QString& payKind)
{
    // The package rows show only while the package pay kind is chosen.
    m_packagePay->setShown(payKind == PayKinds::package);
    showPackageCover();
}

void TFrmSisul::showPackageCover()
{
    // Nothing to show unless the package pay kind is chosen.
    if (m_DBComboBox3->currentText() != PayKinds::package)
        return;
    // An amount that does not parse shows the cover for 0.
    const Result<double> amount = EntryNumber::parse(m_DBEdit2->text(), QStringLiteral("입금금액"));
    m_packagePay->showCover(amount ? *amount : 0, m_edtGdate->date(), m_visit.category, m_DBEdit1->text());
}

Result<qint64> TFrmSisul::storeFromPackage(const QVariantMap& visitRow)
{
    // btnOkClick has already made sure a package is chosen before this runs.
    const Result<PackageSpending::Spent> spent
        = PackageSpending(m_dm.database())
              .spend(visitRow, m_customerNo, m_packagePay->package()->Num, m_setup,
                     m_customer.value(QStringLiteral("gLevel")).toString(), m_formula);
    if (!spent)
        return Result<qint64>::failure(spent.error());
    // The package visit's number becomes the dialog's stored number.
    return spent->packageVisitNo;
}

void TFrmSisul::btnCancelClick()
{
    CounterOperation::setPosted(false);
    reject();
}

void TFrmSisul::focusField(const QString& field)
{
    // Maps the field names completeVisit reports to their controls; for an unknown name value()
    // gives null and focus stays where it is.
    const QMap<QString, QWidget*> controls{
        {QStringLiteral("Gjong"), m_DBComboBox2}, {QStringLiteral("paygubun"), m_DBComboBox3},
        {QStringLiteral("Pay"), m_DBEdit2},       {QStringLiteral("deduction"), m_edtPoint},
        {QStringLiteral("GDate"), m_edtGdate},
    };
    if (QWidget* control = controls.value(field))
        control->setFocus();
}

QKeySequence TFrmSisul::formulaKey()
{
    return QKeySequence(Qt::Key_F7);
}

void TFrmSisul::addFormulaButton(QFormLayout* form)
{
    const Result<bool> colour = ColourCategories(m_dm.database()).contains(m_visit.category);
    // A failed category lookup counts as not a colour category: no button, label or F7 shortcut is
    // made.
    if (!colour || !*colour)
        return;
    // Reached by its key, so that Enter still walks the fields to "확인".
    m_btnFormula
        = ButtonRow::plainButton(QStringLiteral("염색 처방 (F7)"), this, QStringLiteral("btnFormula"));
    m_btnFormula->setFocusPolicy(Qt::NoFocus);
    // A shortcut of the dialog, not of the button: a button's own key clicks
    // it only after its pressed look has shown.
    connect(new QShortcut(formulaKey(), this), &QShortcut::activated, this, &TFrmSisul::editFormula);
    m_lblFormula = new QLabel(QStringLiteral("처방 없음"), this);
    m_lblFormula->setObjectName(QStringLiteral("lblFormula"));
    m_lblFormula->setWordWrap(true);
    form->addRow(m_btnFormula, m_lblFormula);
    connect(m_btnFormula, &QPushButton::clicked, this, &TFrmSisul::editFormula);
}

void TFrmSisul::editFormula()
{
    // Focus is remembered so that it returns to the same field after the formula dialog closes.
    QWidget* back = focusWidget();
    TFrmFormula dialog(m_dm, m_customer.value(QStringLiteral("Gono")).toString(), m_formula, this);
    if (dialog.exec() == QDialog::Accepted) {
        // Only an accepted dialog replaces the formula; the label shows its summary, or "처방 없음"
        // when no lines remain.
        m_formula = dialog.lines();
        m_lblFormula->setText(m_formula.isEmpty() ? QStringLiteral("처방 없음")
                                                  : FormulaEntry::summaryOf(m_formula));
    }
    if (back)
        back->setFocus();
}
