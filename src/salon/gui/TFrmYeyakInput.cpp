/*
 * Edits one booking in a form whose name field has a customer lookup. "찾기" fills a hidden table
 * with the registered customers for the typed name. Taking one copies its name and numbers and
 * records the name in m_settledName, which makes Enter in the name field skip past "찾기" until the
 * name is changed. "확인" copies every field over the booking it was given and stores it through
 * Reservations::save. On success it keeps the stored counter for reservation(); a failed save
 * leaves the dialog open.
 */
#include "TFrmYeyakInput.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/ByteLengthValidator.h"
#include "data/gui/FieldEdit.h"
#include "data/gui/GridKeys.h"
#include "salon/Reservations.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// Form of Reservation.YDate, both when the constructor reads it and when "확인" writes it.
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

// Each text field built here is named "edt" plus its field and tied to that field of the Yeyak
// table, so "Tel" gives edtTel.
QLineEdit* fieldEdit(QWidget* parent, const char* fieldName)
{
    return FieldEdit::create(parent, QStringLiteral("edt") + QLatin1String(fieldName),
                             QStringLiteral("Yeyak"), QLatin1String(fieldName));
}

} // namespace

TFrmYeyakInput::TFrmYeyakInput(TDm& dm, const Reservation& reservation, const QStringList& designerNames,
                               QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_reservation(reservation)
{
    // A counter of 0 marks a new booking.
    setWindowTitle(reservation.No == 0 ? QStringLiteral("예약 추가") : QStringLiteral("예약 수정"));
    createFields(designerNames);
    m_edtGDate->setText(reservation.GDate);
    const QDate day = QDate::fromString(reservation.YDate, dayFormat);
    // An empty or unparsable booking day starts the picker on the system's current date.
    m_edtYDate->setDate(day.isValid() ? day : QDate::currentDate());
    m_edtTime->setText(reservation.YTime);
    m_edtName->setText(reservation.Name);
    m_edtTel->setText(reservation.Tel);
    m_edtHandphone->setText(reservation.Handphone);
    m_edtClinicName->setText(reservation.ClinicName);
    m_cmbDamdang->setCurrentText(reservation.Damdang);
    m_edtBigo->setText(reservation.Bigo);
    // A stored booking's name came from a lookup or was typed on purpose.
    if (reservation.No != 0)
        m_settledName = reservation.Name;
    m_edtGDate->setFocus();
}

void TFrmYeyakInput::createFields(const QStringList& designerNames)
{
    m_edtGDate = new DayEdit(this);
    m_edtGDate->setObjectName(QStringLiteral("edtGDate"));
    m_edtYDate = new DayEdit(this);
    m_edtYDate->setObjectName(QStringLiteral("edtYDate"));
    m_edtTime = new QLineEdit(this);
    m_edtTime->setObjectName(QStringLiteral("edtTime"));
    // The mask fixes the colon between the hour and minute digits, with blanks shown as spaces;
    // whether the text is a valid time is left to Reservations::save.
    m_edtTime->setInputMask(QStringLiteral("90:00; "));
    m_edtTime->setToolTip(QStringLiteral("24시간제로 입력\n(예 오후 1시는13:00)"));
    m_edtName = fieldEdit(this, "Name");
    m_btnFind = ButtonRow::plainButton(QStringLiteral("찾기"), this, QStringLiteral("btnFind"));
    m_edtTel = fieldEdit(this, "Tel");
    m_edtHandphone = fieldEdit(this, "Handphone");
    m_edtClinicName = fieldEdit(this, "ClinicName");
    m_cmbDamdang = new QComboBox(this);
    m_cmbDamdang->setObjectName(QStringLiteral("cmbDamdang"));
    m_cmbDamdang->setEditable(true);
    // The designer is a free entry as well as a choice, and NoInsert keeps typed names out of the
    // list; the next line gives the edit the length limit of Yeyak.Damdang.
    m_cmbDamdang->setInsertPolicy(QComboBox::NoInsert);
    m_cmbDamdang->addItems(designerNames);
    ByteLengthValidator::limit(m_cmbDamdang->lineEdit(), QStringLiteral("Yeyak"), QStringLiteral("Damdang"));
    m_edtBigo = fieldEdit(this, "Bigo");

    // Four columns, in the order btnFindClick fills them.
    m_lstCustomers = new QTableWidget(0, 4, this);
    m_lstCustomers->setObjectName(QStringLiteral("lstCustomers"));
    m_lstCustomers->setHorizontalHeaderLabels({QStringLiteral("성명"), QStringLiteral("자택전화"),
                                               QStringLiteral("이동전화"), QStringLiteral("직장전화")});
    // The table is read-only and selects one whole row at a time.
    m_lstCustomers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstCustomers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstCustomers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstCustomers->verticalHeader()->hide();
    // A character of a display width is a digit's width: the numbers are what must show whole.
    const QFontMetrics metrics(m_lstCustomers->font());
    const int charWidth = qMax(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    const int widths[] = {10, 15, 15, 15};
    // Worked example: with a character width of 7, the columns are 78, 113, 113 and 113 pixels,
    // and the minimum width is 4 + 417 = 421 plus the vertical scroll bar's width.
    int listWidth = 4;
    for (int c = 0; c < 4; ++c) {
        m_lstCustomers->setColumnWidth(c, widths[c] * charWidth + 8);
        listWidth += widths[c] * charWidth + 8;
    }
    m_lstCustomers->setMinimumSize(listWidth + m_lstCustomers->verticalScrollBar()->sizeHint().width(), 160);
    // The table stays hidden until a lookup finds customers.
    m_lstCustomers->hide();
    connect(m_lstCustomers, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { takeCustomer(row); });

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_edtName);
    nameRow->addWidget(m_btnFind);
    auto* grid = new QGridLayout;
    // The nullptr entry marks the name row, which gets the layout holding the name edit and "찾기"
    // instead of a single widget.
    const QList<std::pair<QString, QWidget*>> rows{
        {QStringLiteral("접수일"), m_edtGDate},      {QStringLiteral("예약일"), m_edtYDate},
        {QStringLiteral("예약시간"), m_edtTime},     {QStringLiteral("예약자 성명"), nullptr},
        {QStringLiteral(" 전화번호"), m_edtTel},     {QStringLiteral(" 이동전화"), m_edtHandphone},
        {QStringLiteral("시술명"), m_edtClinicName}, {QStringLiteral("담당자"), m_cmbDamdang},
        {QStringLiteral("비고"), m_edtBigo},
    };
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows.at(i).first, this), i, 0);
        if (rows.at(i).second)
            grid->addWidget(rows.at(i).second, i, 1, Qt::AlignLeft);
        else
            grid->addLayout(nameRow, i, 1, Qt::AlignLeft);
    }
    // The lookup table sits below the last field row and spans both columns.
    grid->addWidget(m_lstCustomers, int(rows.size()), 0, 1, 2);
    for (QWidget* w : {static_cast<QWidget*>(m_edtGDate), static_cast<QWidget*>(m_edtYDate)})
        w->setFixedWidth(130);
    m_edtTime->setFixedWidth(110);
    for (QWidget* w : {m_edtName, m_edtTel, m_edtHandphone})
        w->setFixedWidth(160);
    m_cmbDamdang->setFixedWidth(160);
    m_edtClinicName->setFixedWidth(260);
    m_edtBigo->setFixedWidth(260);
    // Extra width goes to the field column; the fields themselves have fixed widths and are
    // left-aligned.
    grid->setColumnStretch(1, 1);

    // ButtonRow::below supplies the confirm and cancel buttons; cancel only rejects, so nothing is
    // stored.
    const ButtonRow buttons = ButtonRow::below(this, grid);
    m_btnOk = buttons.confirm;
    m_btnCancel = buttons.cancel;
    connect(m_btnFind, &QPushButton::clicked, this, &TFrmYeyakInput::btnFindClick);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmYeyakInput::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The lookup list takes Enter (the customer) and Esc (back to the name)
    // itself; Up and Down choose in it.
    GridKeys::install(m_lstCustomers,
                      {{},
                       [this] { takeCustomer(m_lstCustomers->currentRow()); },
                       {},
                       {},
                       [this] {
                           m_edtName->setFocus();
                           closeLookup();
                       }});
    // Esc in the lookup table and Enter in the name edit are kept for these widgets, so the
    // handlers above and returnPressed receive them instead of the dialog.
    DialogKeys::keepEscape(m_lstCustomers);
    DialogKeys::keepEnter(m_edtName);
    connect(m_edtName, &QLineEdit::returnPressed, this, &TFrmYeyakInput::nameEntered);
    DialogKeys::install(this);
}

// The name is compared exactly as typed, so adding or removing a blank counts as a new name; for a
// new booking m_settledName stays null until a lookup, so the first Enter lands on "찾기".
void TFrmYeyakInput::nameEntered()
{
    // Once a customer was taken for this name, or none is registered under
    // it, Enter goes on instead of landing on "찾기" for the same lookup.
    if (!m_settledName.isNull() && m_edtName->text() == m_settledName)
        DialogKeys::focusNext(m_btnFind);
    else
        DialogKeys::focusNext(m_edtName);
}

void TFrmYeyakInput::btnFindClick()
{
    // The search uses the trimmed name.
    const Result<QList<BookingCustomer>> found
        = Reservations(m_dm.database()).customersNamed(m_edtName->text().trimmed());
    if (!found) {
        Dialogs::instance().error(this, found.error());
        return;
    }
    // No match: the untrimmed name is marked as settled, so the next Enter moves on, and the name
    // stays as typed.
    if (found->isEmpty()) {
        closeLookup();
        m_settledName = m_edtName->text();
        Dialogs::instance().inform(this, QStringLiteral("등록된 고객이 없습니다."));
        m_edtName->setFocus();
        return;
    }
    // The rows are replaced wholesale; the columns follow the header: name, home, mobile and work
    // phone.
    m_lstCustomers->setRowCount(int(found->size()));
    for (int row = 0; row < found->size(); ++row) {
        const BookingCustomer& c = found->at(row);
        const QStringList cells{c.Name, c.Tel, c.Hp, c.Tel2};
        for (int col = 0; col < cells.size(); ++col)
            m_lstCustomers->setItem(row, col, new QTableWidgetItem(cells.at(col)));
    }
    m_lstCustomers->show();
    // The first row is made current and given focus, so Enter takes it at once and Up and Down
    // move through the list.
    m_lstCustomers->setCurrentCell(0, 0);
    m_lstCustomers->setFocus();
}

void TFrmYeyakInput::takeCustomer(int row)
{
    // Guards against currentRow's -1 when Enter arrives on an empty table.
    if (row < 0 || row >= m_lstCustomers->rowCount())
        return;
    // The name and the first two numbers are copied; the work phone column is only shown.
    m_edtName->setText(m_lstCustomers->item(row, 0)->text());
    m_settledName = m_edtName->text();
    m_edtTel->setText(m_lstCustomers->item(row, 1)->text());
    m_edtHandphone->setText(m_lstCustomers->item(row, 2)->text());
    m_edtClinicName->setFocus(); // before the list that has the focus is hidden
    closeLookup();
}

void TFrmYeyakInput::closeLookup()
{
    m_lstCustomers->hide();
    // Setting the row count to 0 drops the items, so a reopened table shows only the next search.
    m_lstCustomers->setRowCount(0);
}

void TFrmYeyakInput::btnOkClick()
{
    // Nothing is copied or stored when DayEdit::checkAll fails.
    if (!DayEdit::checkAll(this))
        return;
    // The copy starts from the given booking, so its counter and any fields the form does not show
    // carry into the save.
    Reservation entered = m_reservation;
    entered.GDate = m_edtGDate->text();
    entered.YDate = m_edtYDate->date().toString(dayFormat);
    entered.YTime = m_edtTime->text();
    entered.Name = m_edtName->text();
    entered.Tel = m_edtTel->text();
    entered.Handphone = m_edtHandphone->text();
    entered.ClinicName = m_edtClinicName->text();
    entered.Damdang = m_cmbDamdang->currentText();
    entered.Bigo = m_edtBigo->text();
    // On success, save yields the stored counter that the list window uses to reselect the
    // booking.
    const Result<qint64> stored = Reservations(m_dm.database()).save(entered);
    if (!stored) {
        Dialogs::instance().warn(this, stored.error());
        // Focus moves to the time field only when the entered time does not pass
        // Reservations::normalisedTime.
        if (!Reservations::normalisedTime(entered.YTime))
            m_edtTime->setFocus();
        return;
    }
    // m_reservation changes only on success, so a cancelled or failed dialog still reports the
    // booking as it was given.
    m_reservation = entered;
    m_reservation.No = *stored;
    accept();
}
