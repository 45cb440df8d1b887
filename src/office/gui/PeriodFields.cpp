/*
 * Builds a group box holding two day edits, named sDate and eDate, with a label after each. It
 * reads their texts back as a pair only when both are valid date texts.
 */
#include "PeriodFields.h"

#include "common/DateText.h"
#include "common/gui/DayEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

DayEdit* dayEdit(QWidget* parent, const char* objectName, const QDate& day)
{
    auto* edit = new DayEdit(parent, day);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

} // namespace

PeriodFields PeriodFields::create(QWidget* parent, const QString& title, const QDate& from, const QDate& to)
{
    PeriodFields fields;
    fields.box = new QGroupBox(title, parent);
    fields.from = dayEdit(fields.box, "sDate", from);
    fields.to = dayEdit(fields.box, "eDate", to);
    auto* layout = new QHBoxLayout(fields.box);
    layout->addWidget(fields.from);
    layout->addWidget(new QLabel(QStringLiteral("에서"), fields.box));
    layout->addWidget(fields.to);
    layout->addWidget(new QLabel(QStringLiteral("까지"), fields.box));
    return fields;
}

std::optional<std::pair<QString, QString>> PeriodFields::days(const DayEdit* from, const DayEdit* to)
{
    const QString first = from->text();
    const QString last = to->text();
    // Either text failing IsValidDateText gives no pair; the order of the two days is not checked,
    // so a start after the end still yields a pair.
    if (!IsValidDateText(first) || !IsValidDateText(last))
        return std::nullopt;
    return std::make_pair(first, last);
}
