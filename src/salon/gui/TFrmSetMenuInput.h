#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The item name dialog of the menu editor: one name of at most 40 bytes.
class TFrmSetMenuInput : public QDialog
{
    Q_OBJECT

public:
    TFrmSetMenuInput(const QString& caption, const QString& name, QWidget* parent = nullptr);

    QString name() const;
    QLineEdit* nameEdit() const { return m_edtName; }
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }

private:
    QLineEdit* m_edtName = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
