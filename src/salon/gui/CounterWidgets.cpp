/*
 * Builds the controls the counter dialogs share and turns amounts between their display text, with
 * separators, and their editing text, without them.
 */
#include "CounterWidgets.h"

#include "common/gui/DayEdit.h"
#include "salon/EntryNumber.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

DayEdit* CounterWidgets::dateEdit(QWidget* parent)
{
    auto* edit = new DayEdit(parent);
    edit->setObjectName(QStringLiteral("edtGdate"));
    return edit;
}

QComboBox* CounterWidgets::list(QWidget* parent, const QString& objectName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    // NoInsert keeps typed text out of the item list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

QString CounterWidgets::moneyText(double value)
{
    // Rounds to a whole amount, then the English locale groups thousands with commas: 1234567.6
    // becomes "1,234,568".
    return QLocale(QLocale::English).toString(std::round(value), 'f', 0);
}

void CounterWidgets::stripSeparators(QLineEdit* edit)
{
    edit->setText(edit->text().remove(QLatin1Char(',')));
}

void CounterWidgets::formatMoney(QLineEdit* edit)
{
    // Text that does not parse is left exactly as typed.
    const Result<double> value = EntryNumber::parse(edit->text(), {});
    // Only whole amounts are shown formatted: a typed fraction stays visible.
    if (value && *value == std::trunc(*value))
        edit->setText(moneyText(*value));
}
