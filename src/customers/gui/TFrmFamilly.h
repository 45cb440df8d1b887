#pragma once

#include <QDialog>
#include <QMap>
#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QPushButton;

// "가족 등록 / 수정": one family member of a customer. values() gives the
// row as the user left it; the caller stores it.
class TFrmFamilly : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFamilly(const QVariantMap& row, QWidget* parent = nullptr);

    QVariantMap values() const;
    QLineEdit* lineEdit(const QString& field) const { return m_edits.value(field); }
    QLineEdit* birthdayEdit() const { return m_birthday; }
    QComboBox* calendarList() const { return m_calendar; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* addEdit(const QString& field);
    void calendarChanged(const QString& flag);

    QVariantMap m_row;
    QMap<QString, QLineEdit*> m_edits;
    QLineEdit* m_birthday = nullptr;
    QComboBox* m_calendar = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
