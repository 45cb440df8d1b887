#pragma once

#include "messaging/ReminderRules.h"

#include <QDialog>
#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class TDm;

// "자동 알림": the three reminder rules, each on or off with its channel,
// its text and (reservations) how long before or (due back) the days for
// customers with few visits. F9 stores them.
class TFrmAlarmRules : public QDialog
{
    Q_OBJECT

public:
    TFrmAlarmRules(TDm& dm, QWidget* parent = nullptr);

    QCheckBox* enabledBox(ReminderRule::Kind kind) const { return row(kind).enabled; }
    QPushButton* okButton() const { return m_btnOk; }

private:
    struct Row
    {
        ReminderRule rule;
        QCheckBox* enabled = nullptr;
        QComboBox* channel = nullptr;
        QLineEdit* number = nullptr; // lead, or fixed days; null for birthdays
        QComboBox* unit = nullptr; // reservations only
        QLineEdit* text = nullptr;
    };

    const Row& row(ReminderRule::Kind kind) const;
    void addRow(const ReminderRule& rule, QGridLayout* grid, int at);
    std::optional<ReminderRule> entered(const Row& row);
    void btnOkClick();

    TDm& m_dm;
    QList<Row> m_rows;
    QPushButton* m_btnOk = nullptr;
};
