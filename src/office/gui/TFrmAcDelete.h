#pragma once

#include <QDialog>

class DayEdit;
class QPushButton;
class TDm;

// "기간 자료 삭제": deletes the account rows of a period after asking; one
// summary row dated today keeps their sums, and the balances are rebuilt.
class TFrmAcDelete : public QDialog
{
    Q_OBJECT

public:
    TFrmAcDelete(TDm& dm, const QDate& from, const QDate& to, QWidget* parent = nullptr);

    DayEdit* fromEdit() const { return m_sDate; }
    DayEdit* toEdit() const { return m_eDate; }
    QPushButton* deleteButton() const { return m_btnDelete; }

    void btnDeleteClick();

private:
    TDm& m_dm;
    DayEdit* m_sDate = nullptr;
    DayEdit* m_eDate = nullptr;
    QPushButton* m_btnDelete = nullptr;
};
