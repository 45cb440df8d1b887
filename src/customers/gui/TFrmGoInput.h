#pragma once

#include <QDialog>
#include <QMap>
#include <QVariantMap>

class CustomerRecords;
class LeapMonthBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDm;

// "고객정보 [등록/수정]": the customer dialog over one row, new (counter 0)
// or stored. values() gives the row as the user left it, changedValues() only
// the fields the user changed; the caller stores them.
class TFrmGoInput : public QDialog
{
    Q_OBJECT

public:
    TFrmGoInput(TDm& dm, CustomerRecords& records, qint64 customerNo, const QVariantMap& row,
                QWidget* parent = nullptr);

    // 0 while the row is not stored; renumbering a new row keeps it 0.
    qint64 customerNo() const { return m_customerNo; }
    QVariantMap values() const;
    QVariantMap changedValues() const;

    QLineEdit* lineEdit(const QString& field) const { return m_edits.value(field); }
    QComboBox* list(const QString& field) const { return m_lists.value(field); }
    QLineEdit* birthdayEdit() const { return m_birthday; }
    QLineEdit* marrydayEdit() const { return m_marryday; }
    // The "윤달" ticks: "bYun" beside the birthday, "mYun" beside the anniversary.
    LeapMonthBox* leapBox(const QString& field) const { return m_leapBoxes.value(field); }
    QPushButton* okButton() const { return m_ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addEdit(const QString& field);
    QComboBox* addList(const QString& field, const QStringList& items);
    QLineEdit* addDateEdit();
    void buildLayout();
    void fill(const QVariantMap& row);
    QWidget* dateRow(QLineEdit* dateEdit, const QString& calendarField, const QString& leapField);
    void calendarChanged(QLineEdit* dateEdit, const QString& calendarField, const QString& leapField,
                         const QString& targetField);
    void zipcodeEntered();
    void renumber();
    void accept() override;

    TDm& m_dm;
    CustomerRecords& m_records;
    qint64 m_customerNo;
    QVariantMap m_row;
    QVariantMap m_shown;
    QMap<QString, QLineEdit*> m_edits;
    QMap<QString, QComboBox*> m_lists;
    QMap<QString, LeapMonthBox*> m_leapBoxes;
    QLineEdit* m_birthday = nullptr;
    QLineEdit* m_marryday = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_renumber = nullptr;
};
