#pragma once

#include "customers/LunarCalendar.h"

#include <QDialog>
#include <QMap>
#include <QVariantMap>

class LeapMonthBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "가족 등록 / 수정": one family member of a customer. values() gives the
// row as the user left it; the caller stores it. This year's birthday is
// reckoned by `method` when the calendar or the leap tick changes.
class TFrmFamilly : public QDialog
{
    Q_OBJECT

public:
    TFrmFamilly(const QVariantMap& row, LunarMethod method, QWidget* parent = nullptr);

    QVariantMap values() const;
    QLineEdit* lineEdit(const QString& field) const { return m_edits.value(field); }
    QLineEdit* birthdayEdit() const { return m_birthday; }
    QComboBox* calendarList() const { return m_calendar; }
    LeapMonthBox* leapBox() const { return m_leap; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* addEdit(const QString& field);
    void calendarChanged();

    QVariantMap m_row;
    LunarMethod m_method;
    QMap<QString, QLineEdit*> m_edits;
    QLineEdit* m_birthday = nullptr;
    QComboBox* m_calendar = nullptr;
    LeapMonthBox* m_leap = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
