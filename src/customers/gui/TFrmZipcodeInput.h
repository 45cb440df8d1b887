#pragma once

#include <QDialog>
#include <QList>
#include <QVariantMap>

class QLineEdit;
class QPushButton;

// "우편번호 수정": one row of the postal code book, one field per line.
// values() gives the fields as the user left them; the caller stores them.
// Enter and Down move to the next field, Up to the previous one.
class TFrmZipcodeInput : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmZipcodeInput(const QVariantMap& row, QWidget* parent = nullptr);

    QVariantMap values() const;
    // The edit of a field ("Sido", "Dong", ...); nullptr for another name.
    QLineEdit* lineEdit(const QString& field) const;
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QList<QLineEdit*> m_edits; // in the order of the lines
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
