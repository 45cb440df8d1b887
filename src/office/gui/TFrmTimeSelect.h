#pragma once

#include <QDialog>

class DayEdit;
class QLineEdit;
class QPushButton;
class TDm;

// "시간 선택": the moment a designer forgot to record. "적용" records it
// as a check-in when the designer is not clocked in, else as the missing
// check-out, and closes; a wrong date or hour keeps the dialog open. Enter
// in the date moves to the time, Enter in the time applies.
class TFrmTimeSelect : public QDialog
{
    Q_OBJECT

public:
    TFrmTimeSelect(TDm& dm, qint64 designerNo, QWidget* parent = nullptr);

    DayEdit* dateEdit() const { return m_edtDate; }
    QLineEdit* timeEdit() const { return m_edtTime; }
    QPushButton* applyButton() const { return m_btnApply; }

    void btnApplyClick();

private:
    TDm& m_dm;
    qint64 m_designerNo;
    DayEdit* m_edtDate = nullptr;
    QLineEdit* m_edtTime = nullptr;
    QPushButton* m_btnApply = nullptr;
};
