#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;
class QTimeEdit;

// "예약 발송" with its date and time: ticked at first, at the default
// reservation time of a send.
class SmsReserveRow : public QWidget
{
    Q_OBJECT

public:
    explicit SmsReserveRow(QWidget* parent);

    // The reserved moment; none for a send at once.
    std::optional<QDateTime> at() const;
    void showDefault();

    QCheckBox* checkBox() const { return m_check; }
    QDateEdit* dateEdit() const { return m_date; }
    QTimeEdit* timeEdit() const { return m_time; }

private:
    QCheckBox* m_check = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
};
