#include "PeriodFields.h"

#include "common/DateText.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QDateEdit* dayEdit(QWidget* parent, const char* objectName, const QDate& day)
{
    auto* edit = new QDateEdit(day, parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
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

std::optional<std::pair<QString, QString>> PeriodFields::days(const QDateEdit* from, const QDateEdit* to)
{
    const QString first = from->text();
    const QString last = to->text();
    if (!IsValidDateText(first) || !IsValidDateText(last))
        return std::nullopt;
    return std::make_pair(first, last);
}
