/*
 * Runs the customer entry dialog. buildLayout creates every widget and registers line edits, lists
 * and leap-month ticks in m_edits, m_lists and m_leapBoxes, keyed by GoMast field name. fill loads
 * a row through those keys, and values() reads them back under the same keys. The constructor
 * takes a values() snapshot into m_shown after filling and locking fields, so changedValues()
 * reports only what the user altered afterwards. Each date row recomputes this year's date when
 * its calendar or leap tick changes, the zipcode box looks up addresses by town name, and accept()
 * checks dates and numbers; storing is left to the caller.
 */
#include "TFrmGoInput.h"

#include "LeapMonthBox.h"
#include "TFrmGonoEdit.h"
#include "TFrmPostFind.h"
#include "common/Clock.h"
#include "common/TextOps.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ListText.h"
#include "customers/CustomerRecords.h"
#include "customers/LunarSetting.h"
#include "customers/ThisYearDate.h"
#include "data/DisplayText.h"
#include "data/FieldInput.h"
#include "data/Fields.h"
#include "data/TDm.h"
#include "data/gui/ByteLengthValidator.h"
#include "office/Designers.h"
#include "settings/SignInState.h"
#include "settings/UserRights.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// fill() shows these fields with money formatting; the other edits show their stored text as is.
const QStringList moneyFields{"Amount", "Point", "Incount"};

// Fields of the card that hold numbers, as the catalogue types them.
const FieldDef* numberField(const QString& name)
{
    const FieldDef& field = Fields::of(QStringLiteral("GoMast"), name);
    return field.type == FieldType::Integer || field.type == FieldType::Float ? &field : nullptr;
}

bool isNumberField(const QString& field)
{
    return numberField(field) != nullptr;
}

} // namespace

TFrmGoInput::TFrmGoInput(TDm& dm, CustomerRecords& records, qint64 customerNo, const QVariantMap& row,
                         QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_records(records)
    , m_customerNo(customerNo)
    , m_row(row)
{
    setWindowTitle(QStringLiteral("고객정보 [등록/수정]"));
    buildLayout();
    fill(row);
    // Fields locked for the signed-in level are disabled, and accept() skips number checks on
    // disabled edits.
    for (const QString& field : UserRights::lockedCustomerFields(SignInState::current().SignedInLevel))
        m_edits.value(field)->setEnabled(false);
    DialogKeys::install(this, m_ok);
    // The snapshot is taken after fill and locking, so loading the row never counts as a change.
    // Because both sides go through values(), numbers compare in their parsed form.
    m_shown = values();
    m_edits.value(QStringLiteral("Name"))->setFocus();
}

QLineEdit* TFrmGoInput::addEdit(const QString& field)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(field);
    // Number edits are right-aligned and filtered for the focus-in comma stripping; text edits get
    // the catalogue's byte-length limit instead.
    if (isNumberField(field)) {
        edit->setAlignment(Qt::AlignRight);
        edit->installEventFilter(this);
    } else {
        ByteLengthValidator::limit(edit, QStringLiteral("GoMast"), field);
    }
    m_edits.insert(field, edit);
    return edit;
}

QComboBox* TFrmGoInput::addList(const QString& field, const QStringList& items)
{
    auto* list = new QComboBox(this);
    list->setObjectName(field);
    list->addItems(items);
    m_lists.insert(field, list);
    return list;
}

QLineEdit* TFrmGoInput::addDateEdit()
{
    // The date edit may stay empty, since a customer can lack a birthday or anniversary. It is not
    // put into m_edits; fill and values() handle it by name.
    auto* edit = new DayEdit(this);
    edit->setEmptyAllowed(true);
    return edit;
}

void TFrmGoInput::buildLayout()
{
    auto* grid = new QGridLayout;
    // Puts the label in the given column and the widget in the next, spanning span columns. An
    // empty label leaves its cell blank, as for the second address line.
    auto place = [&](int row, int column, const QString& label, QWidget* widget, int span = 1) {
        if (!label.isEmpty())
            grid->addWidget(new QLabel(label, this), row, column);
        grid->addWidget(widget, row, column + 1, 1, span);
    };
    // The customer number is read-only and cannot take focus; it changes only through the renumber
    // button.
    QLineEdit* gono = addEdit(QStringLiteral("Gono"));
    gono->setReadOnly(true);
    gono->setFocusPolicy(Qt::NoFocus);
    m_renumber = new QPushButton(QStringLiteral("번호변경"), this);
    auto* numberRow = new QWidget(this);
    auto* numberLayout = new QHBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    numberLayout->addWidget(gono);
    numberLayout->addWidget(m_renumber);
    place(0, 0, QStringLiteral("번   호"), numberRow);
    place(0, 2, QStringLiteral("등급"), addList(QStringLiteral("gLevel"), {"실버", "골드", "VIP"}));
    place(1, 0, QStringLiteral("성   명"), addEdit(QStringLiteral("Name")));
    place(1, 2, QStringLiteral("전   화"), addEdit(QStringLiteral("Tel")));
    place(2, 0, QStringLiteral("휴대폰"), addEdit(QStringLiteral("Hp")));
    place(2, 2, QStringLiteral("직장전화"), addEdit(QStringLiteral("Tel2")));

    m_birthday = addDateEdit();
    place(3, 0, QStringLiteral("생   일"),
          dateRow(m_birthday, QStringLiteral("bEm"), QStringLiteral("bYun")));
    // Filled by calendarChanged. ClickFocus keeps it out of the Tab and Enter order.
    QLineEdit* yBirthday = addEdit(QStringLiteral("yBirthday"));
    yBirthday->setFocusPolicy(Qt::ClickFocus);
    place(3, 2, QStringLiteral("금년생일"), yBirthday);

    m_marryday = addDateEdit();
    place(4, 0, QStringLiteral("기념일"), dateRow(m_marryday, QStringLiteral("mEm"), QStringLiteral("mYun")));
    QLineEdit* yMarryday = addEdit(QStringLiteral("yMarryday"));
    yMarryday->setFocusPolicy(Qt::ClickFocus);
    place(4, 2, QStringLiteral("금년기념"), yMarryday);

    QLineEdit* zipcode = addEdit(QStringLiteral("Zipcode"));
    zipcode->installEventFilter(this);
    // It also takes the town name to look up, which may be longer.
    ByteLengthValidator::holdToCodePage(zipcode);
    // Enter in the zipcode box must reach eventFilter, where it starts the address lookup.
    DialogKeys::keepEnter(zipcode);
    place(5, 0, QStringLiteral("우편번호"), zipcode);
    grid->addWidget(new QLabel(QStringLiteral("읍면동을 입력하고, \n엔터하세요."), this), 5, 2, 1, 2);
    QLineEdit* addr1 = addEdit(QStringLiteral("Addr1"));
    addr1->setFocusPolicy(Qt::ClickFocus);
    place(6, 0, QStringLiteral("주   소"), addr1, 3);
    place(7, 0, QString(), addEdit(QStringLiteral("Addr2")), 3);
    place(8, 0, QStringLiteral("이 메 일"), addEdit(QStringLiteral("Email")), 3);

    // If the designer list cannot be read, the list starts empty but stays editable, so a name can
    // still be typed.
    const Result<QStringList> designers = Designers(m_dm.database()).names();
    QComboBox* damdang = addList(QStringLiteral("Damdang"), designers ? *designers : QStringList());
    damdang->setEditable(true);
    ByteLengthValidator::limit(damdang, QStringLiteral("GoMast"), QStringLiteral("Damdang"));
    place(9, 0, QStringLiteral("디자이너"), damdang);
    place(9, 2, QStringLiteral("발송허용"), addList(QStringLiteral("Dmyn"), {"허용", "거부"}));
    place(10, 0, QStringLiteral("매출금액"), addEdit(QStringLiteral("Amount")));
    place(10, 2, QStringLiteral("방  문"), addEdit(QStringLiteral("Incount")));
    place(11, 0, QStringLiteral("포 인 트"), addEdit(QStringLiteral("Point")));
    place(11, 2, QStringLiteral("발급횟수"), addEdit(QStringLiteral("IssueCnt")));
    place(12, 0, QStringLiteral("등록일"), addEdit(QStringLiteral("RegistryDay")));
    place(12, 2, QStringLiteral("최종방문"), addEdit(QStringLiteral("LastVisit")));

    const QStringList counterLabels{"컷 트",    "염  색", "크리닉",  "코  팅",   "드라이",
                                    "붙임머리", "퍼  머", "기   타", "올림머리", "메이컵"};
    auto* counters = new QGridLayout;
    // Five counters per block, each block being a label row over an edit row. For example, i = 7
    // puts its label at row 2, column 2, and edit cnt8 at row 3, column 2.
    for (int i = 0; i < 10; ++i) {
        counters->addWidget(new QLabel(counterLabels.at(i), this), (i / 5) * 2, i % 5, Qt::AlignCenter);
        counters->addWidget(addEdit(QStringLiteral("cnt%1").arg(i + 1)), (i / 5) * 2 + 1, i % 5);
    }
    grid->addLayout(counters, 13, 0, 1, 4);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setMaximumHeight(70);
    ByteLengthValidator::limit(m_memo, QStringLiteral("GoMast"), QStringLiteral("Memo"));
    place(14, 0, QStringLiteral("메  모"), m_memo, 3);

    const ButtonRow buttons = ButtonRow::below(this, grid);
    m_ok = buttons.confirm;
    m_cancel = buttons.cancel;

    connect(m_ok, &QPushButton::clicked, this, &TFrmGoInput::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmGoInput::reject);
    connect(m_renumber, &QPushButton::clicked, this, &TFrmGoInput::renumber);
}

// The date, its calendar list and its "윤달" tick, made in the order Enter
// walks them; a change of the list or the tick sets this year's date.
QWidget* TFrmGoInput::dateRow(QLineEdit* dateEdit, const QString& calendarField, const QString& leapField)
{
    QComboBox* calendar = addList(calendarField, {"양", "음"});
    auto* leap = new LeapMonthBox(calendar, this);
    leap->setObjectName(leapField);
    m_leapBoxes.insert(leapField, leap);
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dateEdit);
    layout->addWidget(calendar);
    layout->addWidget(leap);
    // The target is picked by comparing with m_birthday, so m_birthday must be assigned before
    // dateRow is called for it, as buildLayout does.
    const QString target = dateEdit == m_birthday ? QStringLiteral("yBirthday") : QStringLiteral("yMarryday");
    auto recompute = [this, dateEdit, calendarField, leapField, target] {
        calendarChanged(dateEdit, calendarField, leapField, target);
    };
    // Both the calendar list and the leap tick trigger the same recompute for this date row.
    connect(calendar, &QComboBox::currentTextChanged, this, recompute);
    connect(leap, &QCheckBox::toggled, this, recompute);
    return row;
}

void TFrmGoInput::fill(const QVariantMap& row)
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const QVariant value = row.value(it.key());
        if (moneyFields.contains(it.key()))
            it.value()->setText(FormatNumber(value.toDouble(), DisplayFormat::Money));
        else
            it.value()->setText(value.toString());
    }
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        // Signals are blocked while loading, so setting the calendar or leap tick does not
        // recompute and overwrite the stored this-year dates.
        const QSignalBlocker blocker(it.value());
        SelectListText(it.value(), row.value(it.key()).toString());
    }
    for (auto it = m_leapBoxes.cbegin(); it != m_leapBoxes.cend(); ++it) {
        const QSignalBlocker blocker(it.value());
        it.value()->setMark(row.value(it.key()).toString());
    }
    // The dates and the memo are outside the registered maps, so they are loaded by name after the
    // loops.
    m_birthday->setText(row.value(QStringLiteral("Birthday")).toString());
    m_marryday->setText(row.value(QStringLiteral("Marryday")).toString());
    m_memo->setPlainText(row.value(QStringLiteral("Memo")).toString());
}

QVariantMap TFrmGoInput::values() const
{
    QVariantMap values;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        // Number fields are parsed by the catalogue type, and text that cannot be parsed becomes
        // 0. accept() refuses such text in enabled fields before the dialog can close.
        if (const FieldDef* field = numberField(it.key())) {
            const Result<QVariant> number = FieldInput::number(*field, it.value()->text());
            values.insert(it.key(), number ? *number : QVariant(0));
        } else {
            values.insert(it.key(), it.value()->text());
        }
    }
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        values.insert(it.key(), it.value()->currentText());
    for (auto it = m_leapBoxes.cbegin(); it != m_leapBoxes.cend(); ++it)
        values.insert(it.key(), it.value()->mark());
    // An empty date edit keeps its blank mask, as older data has it.
    values.insert(QStringLiteral("Birthday"), m_birthday->displayText());
    values.insert(QStringLiteral("Marryday"), m_marryday->displayText());
    values.insert(QStringLiteral("Memo"), m_memo->toPlainText());
    return values;
}

QVariantMap TFrmGoInput::changedValues() const
{
    QVariantMap changed;
    const QVariantMap now = values();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // Keys are compared by QVariant value against the snapshot; only differing fields are
        // returned, with their new values.
        if (it.value() != m_shown.value(it.key()))
            changed.insert(it.key(), it.value());
    }
    return changed;
}

void TFrmGoInput::calendarChanged(QLineEdit* dateEdit, const QString& calendarField, const QString& leapField,
                                  const QString& targetField)
{
    // When ThisYearDate gives no date, the this-year field keeps its previous text. The store's
    // lunar method is read from the database on each change.
    if (const std::optional<QString> date = ThisYearDate(
            dateEdit->displayText(), m_lists.value(calendarField)->currentText(),
            m_leapBoxes.value(leapField)->leapMonth(), Clock::today(), StoreLunarMethod(m_dm.database())))
        m_edits.value(targetField)->setText(*date);
}

bool TFrmGoInput::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // On focus, number fields drop their separators and select everything, so "12,500" becomes
    // "12500", ready to retype.
    if (edit && event->type() == QEvent::FocusIn && isNumberField(edit->objectName())) {
        edit->setText(RemoveAll(edit->text(), QStringLiteral(",")));
        edit->selectAll();
    }
    // Enter in the zipcode box is consumed here, so it never reaches the dialog's OK button.
    if (edit == m_edits.value(QStringLiteral("Zipcode")) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            zipcodeEntered();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmGoInput::zipcodeEntered()
{
    QLineEdit* zipcode = m_edits.value(QStringLiteral("Zipcode"));
    const QString text = zipcode->text().trimmed();
    // Empty text or text starting with a digit counts as a code and just moves on; text such as a
    // town name opens the lookup.
    if (text.isEmpty() || text.at(0).isDigit()) {
        DialogKeys::focusNext(zipcode);
        return;
    }
    TFrmPostFind finder(m_dm, text, this);
    // The finder reports its rows before it is shown, so a search with no results gives a message
    // instead of an empty window.
    if (!finder.hasRows()) {
        Dialogs::instance().inform(this, QStringLiteral("자료가 없습니다."));
        return;
    }
    if (finder.exec() != QDialog::Accepted)
        return;
    const QVariantMap chosen = finder.chosen();
    QStringList parts;
    // Addr1 joins five address parts with spaces; an empty part leaves two spaces in a row.
    for (const char* field : {"Sido", "Gugun", "Dong", "Ri", "iland"})
        parts << chosen.value(QLatin1String(field)).toString();
    m_edits.value(QStringLiteral("Addr1"))->setText(parts.join(QLatin1Char(' ')));
    m_edits.value(QStringLiteral("Addr2"))->setText(chosen.value(QStringLiteral("abulk")).toString());
    zipcode->setText(chosen.value(QStringLiteral("Zipcode")).toString());
    QLineEdit* addr2 = m_edits.value(QStringLiteral("Addr2"));
    addr2->setFocus();
    // The cursor goes to the end of Addr2 so the rest of the address can be typed after the
    // lookup's text.
    addr2->end(false);
}

void TFrmGoInput::renumber()
{
    QLineEdit* gono = m_edits.value(QStringLiteral("Gono"));
    // TFrmGonoEdit makes the change itself; this dialog only shows the number it returns.
    TFrmGonoEdit dialog(m_dm, m_records, m_customerNo, gono->text(), this);
    if (dialog.exec() == QDialog::Accepted)
        gono->setText(dialog.newNumber());
}

void TFrmGoInput::accept()
{
    // Dates are checked first, then each enabled number field. The first field that fails is
    // warned about and focused, and the dialog stays open.
    if (!DayEdit::checkAll(this))
        return;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const FieldDef* field = numberField(it.key());
        if (!field || !it.value()->isEnabled())
            continue;
        const Result<QVariant> number = FieldInput::number(*field, it.value()->text());
        if (!number) {
            Dialogs::instance().warn(this, number.error());
            it.value()->setFocus();
            return;
        }
    }
    QDialog::accept();
}
