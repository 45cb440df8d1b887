#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

class DayEdit;
class QGroupBox;
class QWidget;

// A framed period of the account book's dialogs: a start date ("에서") and
// an end date ("까지").
struct PeriodFields
{
    QGroupBox* box = nullptr;
    DayEdit* from = nullptr;
    DayEdit* to = nullptr;

    static PeriodFields create(QWidget* parent, const QString& title, const QDate& from, const QDate& to);
    // The two days as "YYYY-MM-DD" texts; std::nullopt when either is not
    // a valid date text.
    static std::optional<std::pair<QString, QString>> days(const DayEdit* from, const DayEdit* to);
};
