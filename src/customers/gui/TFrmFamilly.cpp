/*
 * Edits one family row passed in as a field map: each field edit starts from the map, and values
 * returns the edited fields with the row's Gono passed through unchanged. Changing the calendar or
 * the leap box recomputes this year's birthday into the yBirthday edit through ThisYearDate with
 * the given method. OK closes only after DayEdit::checkAll approves the dialog's dates.
 */
#include "TFrmFamilly.h"

#include "LeapMonthBox.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "customers/ThisYearDate.h"
#include "data/gui/FieldEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmFamilly::TFrmFamilly(const QVariantMap& row, LunarMethod method, QWidget* parent)
    : QDialog(parent)
    , m_row(row)
    , m_method(method)
{
    setWindowTitle(QStringLiteral("가족 등록 / 수정"));
    auto* form = new QFormLayout;
    // addEdit registers each edit in m_edits under its field name, which values uses as the output
    // key.
    form->addRow(QStringLiteral("가족성명"), addEdit(QStringLiteral("Name2")));
    form->addRow(QStringLiteral("관  계"), addEdit(QStringLiteral("Relation")));
    form->addRow(QStringLiteral("이동전화"), addEdit(QStringLiteral("Hp")));
    form->addRow(QStringLiteral("직장전화"), addEdit(QStringLiteral("Tel2")));
    auto* birthday = new DayEdit(this);
    // An empty birthday is accepted.
    birthday->setEmptyAllowed(true);
    m_birthday = birthday;
    m_birthday->setText(row.value(QStringLiteral("Birthday")).toString());
    m_calendar = new QComboBox(this);
    m_calendar->setObjectName(QStringLiteral("bEm"));
    m_calendar->addItems({QStringLiteral("양"), QStringLiteral("음")});
    // A stored value that is not one of the two items gives index -1, leaving no selection and an
    // empty currentText.
    m_calendar->setCurrentIndex(m_calendar->findText(row.value(QStringLiteral("bEm")).toString()));
    m_leap = new LeapMonthBox(m_calendar, this);
    m_leap->setObjectName(QStringLiteral("bYun"));
    m_leap->setMark(row.value(QStringLiteral("bYun")).toString());
    auto* birthdayRow = new QHBoxLayout;
    birthdayRow->addWidget(m_birthday);
    birthdayRow->addWidget(m_calendar);
    birthdayRow->addWidget(m_leap);
    form->addRow(QStringLiteral("생년월일"), birthdayRow);
    form->addRow(QStringLiteral("금년생일"), addEdit(QStringLiteral("yBirthday")));

    const ButtonRow buttons = ButtonRow::below(this, form);
    m_ok = buttons.confirm;
    m_cancel = buttons.cancel;

    connect(m_ok, &QPushButton::clicked, this, [this] {
        // When a date check fails the dialog stays open.
        if (DayEdit::checkAll(this))
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only calendar or leap changes recompute this year's birthday; typing the birthday itself
    // does not.
    connect(m_calendar, &QComboBox::currentTextChanged, this, &TFrmFamilly::calendarChanged);
    connect(m_leap, &QCheckBox::toggled, this, &TFrmFamilly::calendarChanged);
    DialogKeys::install(this);
    // Focus starts in the first field, Name2.
    m_edits.value(QStringLiteral("Name2"))->setFocus();
}

QLineEdit* TFrmFamilly::addEdit(const QString& field)
{
    QLineEdit* edit = FieldEdit::create(this, field, QStringLiteral("Gomast2"), field);
    edit->setText(m_row.value(field).toString());
    m_edits.insert(field, edit);
    return edit;
}

void TFrmFamilly::calendarChanged()
{
    // When ThisYearDate gives no date, the yBirthday edit keeps its text.
    if (const std::optional<QString> date = ThisYearDate(m_birthday->displayText(), m_calendar->currentText(),
                                                         m_leap->leapMonth(), Clock::today(), m_method))
        m_edits.value(QStringLiteral("yBirthday"))->setText(*date);
}

QVariantMap TFrmFamilly::values() const
{
    QVariantMap values;
    // Gono is copied from the row as given; no edit changes it.
    values.insert(QStringLiteral("Gono"), m_row.value(QStringLiteral("Gono")));
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    // An empty date edit keeps its blank mask, as the customer dialog does.
    values.insert(QStringLiteral("Birthday"), m_birthday->displayText());
    // Empty when the stored value matched neither item.
    values.insert(QStringLiteral("bEm"), m_calendar->currentText());
    values.insert(QStringLiteral("bYun"), m_leap->mark());
    return values;
}
