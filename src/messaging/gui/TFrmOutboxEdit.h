#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The text of one queued message, changed before it goes.
class TFrmOutboxEdit : public QDialog
{
    Q_OBJECT

public:
    TFrmOutboxEdit(const QString& recipient, const QString& text, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* textEdit() const { return m_edtText; }
    QPushButton* okButton() const { return m_btnOk; }

private:
    QLineEdit* m_edtText = nullptr;
    QPushButton* m_btnOk = nullptr;
};
