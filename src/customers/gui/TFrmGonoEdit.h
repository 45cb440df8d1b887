#pragma once

#include <QDialog>

class CustomerRecords;
class TDm;
class TNumIntEdit;

// "고객번호변경": moves a customer, with all of its history, to a new number.
class TFrmGonoEdit : public QDialog
{
    Q_OBJECT

public:
    // customerNo 0: a customer not stored yet, which only gets the number.
    TFrmGonoEdit(TDm& dm, CustomerRecords& records, qint64 customerNo, const QString& currentNumber,
                 QWidget* parent = nullptr);

    QString newNumber() const { return m_newNumber; }
    TNumIntEdit* numberEdit() const { return m_edit; }
    void change();

private:
    TDm& m_dm;
    CustomerRecords& m_records;
    qint64 m_customerNo;
    QString m_newNumber;
    TNumIntEdit* m_edit = nullptr;
};
