#pragma once

#include "common/Result.h"

#include <QDialog>
#include <QVariant>
#include <optional>

class DayEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TDm;

// The frame of the purchasing dialogs: captioned fields one under the
// other, "확인" and "취소" below, the dialog keys (Enter to the next field,
// Up and Down, Esc cancels, F9 confirms). "확인" calls confirm(), which
// stores and accepts or shows why not.
class OfficeEntryDialog : public QDialog
{
    Q_OBJECT

public:
    QPushButton* okButton() const { return m_btnOk; }
    QPushButton* cancelButton() const { return m_btnCancel; }

protected:
    OfficeEntryDialog(TDm& dm, const QString& title, QWidget* parent);

    // A field limited to the byte size of the catalogue field it is stored in.
    QLineEdit* addField(const QString& caption, const QString& tableName, const QString& fieldName);
    QLineEdit* addReadOnly(const QString& caption, const QString& text, const QString& objectName);
    DayEdit* addDate(const QString& caption, const QDate& date);
    // Adds the buttons and the keys; call once all fields are there.
    void finish();

    // The number typed into a field, or std::nullopt after telling "숫자를
    // 입력하세요." (or that it is out of range) with the focus on the field.
    std::optional<QVariant> typedNumber(QLineEdit* edit, const QString& tableName, const QString& fieldName);

    virtual void confirm() = 0;
    // Closes the dialog after a store that worked; shows why one failed.
    void acceptStored(const Status& stored);

    TDm& m_dm;

private:
    QFormLayout* m_form = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
